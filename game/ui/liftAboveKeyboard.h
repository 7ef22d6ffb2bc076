#pragma once

class CCNode;
class CCPoint;
struct CCIMEKeyboardNotificationInfo;

// How a form keeps its input field above the keyboard.

// The keyboard is about to show: when the field's box in world space meets the keyboard, moves
// the pad up from its saved position by the overlap, over the keyboard's animation time.
void liftAboveKeyboard(CCNode* pad, const CCPoint& saved, CCNode* field,
                       const CCIMEKeyboardNotificationInfo& info);
// The keyboard is about to hide: moves the pad back to its saved position.
void lowerFromKeyboard(CCNode* pad, const CCPoint& saved,
                       const CCIMEKeyboardNotificationInfo& info);
