/*
 * Ties a receiver's registration to its lifetime and passes its attach and detach requests to the
 * one shared dispatcher, returning that dispatcher's answer.
 */
#include "engine/CCIMEDelegate.h"

#include "engine/CCIMEDispatcher.h"

CCIMEDelegate::CCIMEDelegate() {
    CCIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

CCIMEDelegate::~CCIMEDelegate() {
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCIMEDelegate::attachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME() {
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}
