#include "game/ui/closeWithIme.h"

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "game/ui/PopLayer.h"

void closeWithIme(PopLayer* popup) {
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(false);
    // Forms close their popup from inside a callback of their own tree (a button, Return on a
    // box): it lives on to the end of the frame.
    popup->retain();
    popup->autorelease();
    popup->close();
}
