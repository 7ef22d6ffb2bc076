/*
 * Checks the account platform once a frame and has it answer payments only while some are pending.
 */
#include "app/PlatformAnswers.h"

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/platform/AccountPlatformSDK.h"

PlatformAnswers::PlatformAnswers() {
    // The scheduler's hold keeps this object alive once its maker releases it.
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

PlatformAnswers::~PlatformAnswers() = default;

void PlatformAnswers::update(float) {
    if (AccountPlatformSDK::shared().paymentPending())
        AccountPlatformSDK::shared().answerPayments();
}
