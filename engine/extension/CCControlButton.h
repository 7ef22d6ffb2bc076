#pragma once
#include <string>

#include "engine/CCProtocols.h"
#include "engine/extension/CCControl.h"

class CCDictionary;
class CCScale9Sprite;
class CCSpriteFrame;
class CCString;

// A colour as an object, so that a dictionary can hold it.
class CCColor3bObject : public CCObject {
public:
    explicit CCColor3bObject(const ccColor3B& colour) : value(colour) {}
    ccColor3B value;
};

// The push button of the screens: a title label over a nine-slice background, with a title,
// title colour, title label and background per state (a state without its own falls back to
// the normal one), a small zoom while pressed, and a size that follows the title plus margins
// or a preferred size. A touch that went down on it and touch up inside run the process-wide
// click callback when a handler listened, unless that event is the button's silent one; in
// tap-only mode touch up inside is sent only when the finger stayed within 10 points of where
// it went down. The button retains its tables and what is on show; every label and background
// of its tables is also its child.
class CCControlButton : public CCControl, public CCGrayScaleProtocol {
public:
    // Run after a touch-down or touch-up-inside event that reached a handler.
    typedef void (*ClickCallback)();

    CCControlButton() = default;
    ~CCControlButton() override;

    // Autoreleased, or null when the init fails: an empty title in "Helvetica" 12 over an
    // empty background, or an empty title in "Arial" 30 over the given background.
    static CCControlButton* create();
    static CCControlButton* create(CCScale9Sprite* background);
    // Replaces the process-wide click callback; null removes it.
    static void setClickCallback(ClickCallback callback);

    virtual CCString* getCurrentTitle() const { return m_currentTitle; }
    virtual const ccColor3B& getCurrentTitleColor() const { return m_currentTitleColor; }
    virtual CCNode* getTitleLabel() const { return m_titleLabel; }
    // Retains the new label and releases the old; no layout, no change of children.
    virtual void setTitleLabel(CCNode* label);
    virtual CCScale9Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    virtual void setBackgroundSprite(CCScale9Sprite* sprite);
    virtual const CCSize& getPreferredSize() const { return m_preferredSize; }
    // A non-zero size fixes the background's size; the zero size lets it follow the title.
    virtual void setPreferredSize(const CCSize& size);
    virtual bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    virtual const CCPoint& getLabelAnchorPoint() const { return m_labelAnchorPoint; }
    virtual void setLabelAnchorPoint(const CCPoint& point);
    virtual CCDictionary* getTitleDispatchTable() const { return m_titleDispatchTable; }
    virtual void setTitleDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleColorDispatchTable() const { return m_titleColorDispatchTable; }
    virtual void setTitleColorDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleLabelDispatchTable() const { return m_titleLabelDispatchTable; }
    virtual void setTitleLabelDispatchTable(CCDictionary* table);
    virtual CCDictionary* getBackgroundSpriteDispatchTable() const {
        return m_backgroundSpriteDispatchTable;
    }
    virtual void setBackgroundSpriteDispatchTable(CCDictionary* table);
    virtual int getVerticalMargin() const { return m_marginV; }
    virtual int getHorizontalMargin() const { return m_marginH; }
    virtual void setMargins(int marginH, int marginV);

    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* background);
    virtual bool initWithTitleAndFontNameAndFontSize(const std::string& title, const char* fontName,
                                                     float fontSize);
    virtual bool initWithBackgroundSprite(CCScale9Sprite* background);

    // The state's title, else the normal state's, else null; an empty string without a table.
    virtual CCString* getTitleForState(CCControlState state);
    virtual void setTitleForState(CCString* title, CCControlState state);
    // The state's colour, else the normal state's, else white.
    virtual ccColor3B getTitleColorForState(CCControlState state);
    virtual void setTitleColorForState(const ccColor3B& color, CCControlState state);
    virtual CCNode* getTitleLabelForState(CCControlState state);
    // The label becomes a hidden child centred on its anchor, replacing the state's old one.
    virtual void setTitleLabelForState(CCNode* label, CCControlState state);
    // A text label of the font at size 12 showing the state's title.
    virtual void setTitleTTFForState(const char* fontName, CCControlState state);
    // The font of the state's text label; empty for other labels.
    virtual const char* getTitleTTFForState(CCControlState state);
    virtual void setTitleTTFSizeForState(float size, CCControlState state);
    virtual float getTitleTTFSizeForState(CCControlState state);
    virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
    // The sprite becomes a hidden child centred on its anchor, replacing the state's old one.
    virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
    virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* frame, CCControlState state);
    // The current background's; false without one.
    bool isGrayScale() const override;
    // Reaches every background of the table, not the titles.
    void setGrayScale(bool grayScale) override;

    bool init() override;
    void setOpacity(uint8_t opacity) override;
    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    // Zooms the button to 1.1 while it is highlighted, enabled and not selected.
    void setHighlighted(bool highlighted) override;
    void updateLayout() override;

    bool isTapOnly() const { return m_tapOnly; }
    void setTapOnly(bool tapOnly) { m_tapOnly = tapOnly; }
    bool isPushed() const { return m_isPushed; }
    // The event (a single bit) after which the click callback stays silent; 0 is none.
    int getSilentEvent() const { return m_silentEvent; }
    void setSilentEvent(int event) { m_silentEvent = event; }

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    // Sends the events and runs the click callback when they reached a handler and the event
    // is not the silent one.
    void sendWithClick(CCControlEvent event);

    CCString* m_currentTitle = nullptr;  // retained
    ccColor3B m_currentTitleColor = {255, 255, 255};
    bool m_doesAdjustBackgroundImage = false;
    CCNode* m_titleLabel = nullptr;                // retained
    CCScale9Sprite* m_backgroundSprite = nullptr;  // retained
    CCSize m_preferredSize;
    bool m_zoomOnTouchDown = false;
    CCPoint m_labelAnchorPoint;
    bool m_isPushed = false;
    bool m_parentInited = false;
    bool m_tapOnly = false;
    bool m_tapStillValid = false;
    CCPoint m_touchDownLocation;  // view coordinates
    int m_silentEvent = 0;
    CCDictionary* m_titleDispatchTable = nullptr;             // state -> CCString
    CCDictionary* m_titleColorDispatchTable = nullptr;        // state -> CCColor3bObject
    CCDictionary* m_titleLabelDispatchTable = nullptr;        // state -> label node
    CCDictionary* m_backgroundSpriteDispatchTable = nullptr;  // state -> CCScale9Sprite
    int m_marginV = 2;
    int m_marginH = 8;
};
