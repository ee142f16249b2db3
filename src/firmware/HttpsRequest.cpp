#include "HttpsRequest.h"

namespace tarvik
{
namespace
{
    bool isRedirect (int status)
    {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    juce::String originOf (const juce::URL& address)
    {
        const auto text = address.toString (false);
        const auto afterScheme = text.indexOf ("://") + 3;
        const auto pathStart = text.indexOfChar (afterScheme, '/');
        return pathStart < 0 ? text : text.substring (0, pathStart);
    }

    // A Location header may be absolute, scheme-relative, absolute on the same host or relative
    // to the current address's folder.
    juce::URL resolveLocation (const juce::URL& current, const juce::String& location)
    {
        // The text before the first colon counts as a scheme only if it consists of scheme
        // characters: "/get?t=12:30" has a slash before its colon and is taken as a path.
        const auto scheme = location.upToFirstOccurrenceOf (":", false, false);

        if (location.contains (":") && scheme.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-."))
            return juce::URL (location);

        // Must come before the test for a single slash, which would match this form too.
        if (location.startsWith ("//"))
            return juce::URL (current.getScheme() + ":" + location);

        if (location.startsWith ("/"))
            return juce::URL (originOf (current) + location);

        // With a current path of /fw/list.xml, "a.bin" becomes /fw/a.bin.
        const auto here = current.toString (false);
        return juce::URL (here.substring (0, here.lastIndexOfChar ('/') + 1) + location);
    }
}

bool isHttpsAddress (const juce::URL& address)
{
    return address.toString (false).startsWithIgnoreCase ("https://") && address.getDomain().isNotEmpty();
}

HttpsAnswer getHttps (const juce::URL& address, int timeoutMs, int maxRedirects,
                      const std::function<void (juce::WebInputStream*)>& watch)
{
    const auto tell = [&watch] (juce::WebInputStream* stream) { if (watch) watch (stream); };

    auto current = address;

    for (int hop = 0; hop <= maxRedirects; ++hop)
    {
        if (! isHttpsAddress (current))
        {
            HttpsAnswer refused;
            refused.redirectRefused = hop > 0;
            return refused;
        }

        auto stream = std::make_unique<juce::WebInputStream> (current, false);
        stream->withConnectionTimeout (timeoutMs);
        stream->withNumRedirectsToFollow (0);
        tell (stream.get());

        // The client reports a connection as made even when the exchange ended, by its time limit
        // or an error, before any answer came (status 0): that server did not answer at all.
        if (! stream->connect (nullptr) || stream->getStatusCode() == 0)
        {
            tell (nullptr);
            return {};
        }

        const auto status = stream->getStatusCode();

        const auto location = stream->getResponseHeaders()["Location"].trim();

        if (! isRedirect (status) || location.isEmpty())
            return { std::move (stream), status };

        tell (nullptr);
        current = resolveLocation (current, location);
    }

    // More redirects than allowed: as if the server had not answered.
    return {};
}
}
