/*
 * Copies a request's body bytes and swaps its callback target, keeping reference counts balanced.
 */
#include "engine/http/CCHttpRequest.h"

CCHttpRequest::~CCHttpRequest() {
    if (m_pTarget) m_pTarget->release();
}

void CCHttpRequest::setRequestData(const char* buffer, unsigned int length) {
    m_requestData.assign(buffer, buffer + length);
}

void CCHttpRequest::setResponseCallback(CCObject* target, SEL_HttpResponse selector) {
    // Retaining comes first, so setting the current target again cannot destroy it.
    if (target) target->retain();
    if (m_pTarget) m_pTarget->release();
    m_pTarget = target;
    m_pSelector = selector;
}
