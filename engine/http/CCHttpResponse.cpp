/*
 * Ties the request's lifetime to the response's; the pointer is used unchecked, so never null.
 */
#include "engine/http/CCHttpResponse.h"

#include "engine/http/CCHttpRequest.h"

CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : m_pHttpRequest(request) {
    m_pHttpRequest->retain();
}

CCHttpResponse::~CCHttpResponse() {
    m_pHttpRequest->release();
}
