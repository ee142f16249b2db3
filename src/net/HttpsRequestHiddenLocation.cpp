/*
 * Asks an https address again through libcurl and returns the Location header when the answer is a
 * redirect. One request runs with three callbacks: one gathers header lines, one refuses the body
 * and one ends the request when the transfer's progress was cancelled or broken off. The first and
 * last share a HeadReading on the caller's stack. Once the request has ended, its status decides
 * whether the gathered lines are searched. Builds without curl on Linux or BSD return empty text.
 */
#include "HttpsRequestHiddenLocation.h"

#if (JUCE_LINUX || JUCE_BSD) && JUCE_USE_CURL
 #include <curl/curl.h>
 #include <string>

namespace tarvik
{
namespace
{
    struct HeadReading
    {
        const DownloadProgress& progress;
        std::string headers;    // of the last answer only
    };

    size_t keepHeaderLine (char* data, size_t size, size_t count, void* user)
    {
        auto& reading = *static_cast<HeadReading*> (user);
        const std::string line (data, size * count);

        // Each answer begins with its status line: a new answer replaces what came before.
        if (line.rfind ("HTTP/", 0) == 0)
            reading.headers.clear();

        reading.headers += line;
        // Any count other than the one handed over makes curl abort the request.
        return size * count;
    }

    // The body is not wanted: refusing its first piece ends the request there.
    size_t refuseBody (char*, size_t, size_t, void*)    { return 0; }

    int stopWhenAsked (void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        const auto& progress = static_cast<HeadReading*> (user)->progress;
        return progress.isCancelled() || progress.isBrokenOff() ? 1 : 0;
    }

    juce::String locationIn (const std::string& headers)
    {
        juce::StringArray lines;
        lines.addLines (juce::String::fromUTF8 (headers.data(), (int) headers.size()));

        for (int i = 1; i < lines.size(); ++i)
            if (lines[i].upToFirstOccurrenceOf (":", false, false).trim().equalsIgnoreCase ("Location"))
                return lines[i].fromFirstOccurrenceOf (":", false, false).trim();

        return {};
    }
}

juce::String locationHiddenByTheClient (const juce::URL& address, int timeoutMs, const DownloadProgress& progress)
{
    if (! isHttpsAddress (address))
        return {};

    auto* curl = curl_easy_init();

    if (curl == nullptr)
        return {};

    HeadReading reading { progress, {} };
    const auto text = address.toString (true).toStdString();

    curl_easy_setopt (curl, CURLOPT_URL, text.c_str());
   #if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt (curl, CURLOPT_PROTOCOLS_STR, "https");
   #else
    curl_easy_setopt (curl, CURLOPT_PROTOCOLS, (long) CURLPROTO_HTTPS);
   #endif
    curl_easy_setopt (curl, CURLOPT_NOSIGNAL, 1L);
    // Following the redirect would replace its head with the next answer's, and the Location would
    // be lost.
    curl_easy_setopt (curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt (curl, CURLOPT_TIMEOUT_MS, (long) timeoutMs);
    curl_easy_setopt (curl, CURLOPT_CONNECTTIMEOUT_MS, (long) timeoutMs);
    curl_easy_setopt (curl, CURLOPT_HEADERFUNCTION, keepHeaderLine);
    curl_easy_setopt (curl, CURLOPT_HEADERDATA, &reading);
    curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, refuseBody);
    curl_easy_setopt (curl, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt (curl, CURLOPT_XFERINFODATA, &reading);
    // curl calls the progress callback only with this switched off; without it a cancel would go
    // unnoticed until the time-out.
    curl_easy_setopt (curl, CURLOPT_NOPROGRESS, 0L);

    // The outcome is whatever head came; a refused body is no failure here.
    curl_easy_perform (curl);

    long status = 0;
    curl_easy_getinfo (curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup (curl);

    // The status stays 0 when no answer came, so a failed connection ends here just as a 200 does.
    if (status < 300 || status > 399)
        return {};

    return locationIn (reading.headers);
}
}

#else

namespace tarvik
{
juce::String locationHiddenByTheClient (const juce::URL&, int, const DownloadProgress&)
{
    return {};
}
}

#endif
