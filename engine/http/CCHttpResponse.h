#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CCObject.h"

class CCHttpRequest;

// The outcome of one request, made on the main thread when the request is delivered. It
// retains its request until it dies. Succeeded means the transfer completed with status 200.
class CCHttpResponse : public CCObject {
public:
    // Retains the request.
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;

    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }

    bool isSucceed() const { return m_succeed; }
    void setSucceed(bool succeed) { m_succeed = succeed; }

    // The received body, also on failure (an error page, or what came before a time-out).
    std::vector<char>* getResponseData() { return &m_responseData; }
    void setResponseData(std::vector<char>&& data) { m_responseData = std::move(data); }

    // The HTTP status, -1 when none was received.
    int32_t getResponseCode() const { return m_responseCode; }
    void setResponseCode(int32_t code) { m_responseCode = code; }

    // The transfer's error text; empty when the transfer itself went through.
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }
    void setErrorBuffer(const std::string& text) { m_errorBuffer = text; }

private:
    CCHttpRequest* m_pHttpRequest;  // retained
    bool m_succeed = false;
    std::vector<char> m_responseData;
    int32_t m_responseCode = -1;
    std::string m_errorBuffer;
};
