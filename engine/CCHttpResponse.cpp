/*
 * Keeps its request alive by holding one reference from construction to destruction.
 */
#include "engine/CCHttpResponse.h"

#include "engine/CCHttpRequest.h"

CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : m_pHttpRequest(request) {
    m_pHttpRequest->retain();
}

CCHttpResponse::~CCHttpResponse() {
    m_pHttpRequest->release();
}
