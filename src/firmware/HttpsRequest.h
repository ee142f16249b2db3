#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

namespace tarvik
{
    // Whether the program may fetch from an address: firmware and its catalogue travel over
    // HTTPS only, so that nobody on the way can read or replace them.
    bool isHttpsAddress (const juce::URL& address);

    // An answered GET request: the status of the last answer and, for a 2xx answer, the stream
    // of its body. A stream that was never opened (no server, no trust, a refused address) has
    // status 0.
    struct HttpsAnswer
    {
        std::unique_ptr<juce::WebInputStream> stream;
        int status = 0;
        bool redirectRefused = false;   // a redirect led to an address that is not https

        bool succeeded() const   { return stream != nullptr && status >= 200 && status <= 299; }
    };

    // Sends a GET to an https address and follows up to maxRedirects redirects, each of which
    // must lead to an https address again. The HTTP client would follow a redirect to plain
    // HTTP on its own, so redirects are followed here, one request at a time.
    //
    // timeoutMs bounds the connection and, once connected, any stretch in which the server sends
    // (nearly) nothing, so a server that stops answering ends the request with an error rather
    // than holding it for ever.
    //
    // watch, when given, is told of each request's stream before it connects, and told nullptr
    // before that stream goes (the one answered stays the caller's), so that another thread can
    // cancel a connection that is still being made.
    HttpsAnswer getHttps (const juce::URL& address, int timeoutMs, int maxRedirects,
                          const std::function<void (juce::WebInputStream*)>& watch = {});

    // The redirects the firmware server's catalogue and images may take, each checked as above.
    constexpr int firmwareRedirectLimit = 5;
}
