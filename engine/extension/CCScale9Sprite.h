#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/ccTypes.h"

class CCSprite;
class CCSpriteBatchNode;
class CCSpriteFrame;

// One image drawn stretched to any size without distorting its borders: a centre rectangle
// (the cap insets, the middle third when none is given) cuts it into a 3 x 3 grid; the corners
// keep their size, the edges stretch along one axis and the centre along both. The nine pieces
// are sprites of one batch node, the sprite's only child, so the whole image draws in one call.
// The sprite retains the batch node and the pieces. Nothing is clamped: a content size smaller
// than the corners gives the middle pieces a negative scale.
class CCScale9Sprite : public CCNode, public CCRGBAProtocol, public CCGrayScaleProtocol {
public:
    CCScale9Sprite() = default;
    ~CCScale9Sprite() override;

    // Autoreleased and uninitialised: it draws nothing until it gets a frame or a batch node.
    static CCScale9Sprite* create();
    // Autoreleased, or null when the init fails. The frame cache falls back to an image file
    // of the name.
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* frame);
    static CCScale9Sprite* createWithSpriteFrameName(const char* name);

    virtual CCSize getImageSize() const { return m_originalSize; }
    virtual CCSize getPreferredSize() const { return m_preferredSize; }
    // The content size, remembered as the preferred size.
    virtual void setPreferredSize(const CCSize& size);
    virtual CCRect getCapInsets() const { return m_capInsets; }
    // Rebuilds the pieces around the new centre (zero: the middle third), keeping the content
    // size.
    virtual void setCapInsets(const CCRect& capInsets);
    // The distances of the centre from the image's edges; all four 0 select the middle third.
    virtual float getInsetLeft() const { return m_insetLeft; }
    virtual void setInsetLeft(float inset);
    virtual float getInsetTop() const { return m_insetTop; }
    virtual void setInsetTop(float inset);
    virtual float getInsetRight() const { return m_insetRight; }
    virtual void setInsetRight(float inset);
    virtual float getInsetBottom() const { return m_insetBottom; }
    virtual void setInsetBottom(float inset);
    uint8_t getOpacity() const override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    ccColor3B getColor() const override { return m_tColor; }
    void setColor(const ccColor3B& color) override;

    bool init() override;
    // A null batch node leaves the sprite empty. A zero rect is the whole texture.
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, bool rotated,
                                   const CCRect& capInsets);
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect,
                                   const CCRect& capInsets);
    virtual bool initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets);
    virtual bool initWithFile(const char* file, const CCRect& rect);
    virtual bool initWithFile(const CCRect& capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name, const CCRect& capInsets);
    virtual bool initWithSpriteFrameName(const char* name);
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() const override { return m_bIsOpacityModifyRGB; }
    // Builds the nine pieces of the rect (in the batch node's texture) around the cap insets.
    // The pieces of an earlier build go; the kept opacity and colour pass to the new ones.
    virtual bool updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, bool rotated,
                                     const CCRect& capInsets);
    // A new batch node of the frame's texture, the middle-third centre, and all insets 0.
    virtual void setSpriteFrame(CCSpriteFrame* frame);
    bool isGrayScale() const override;
    void setGrayScale(bool grayScale) override;

    void setContentSize(const CCSize& size) override;
    // Lays the pieces out first when the size changed.
    void visit() override;

    CCSpriteBatchNode* getBatchNode() const { return m_scale9Image; }
    // The centre rectangle in the texture that the pieces were cut around.
    const CCRect& getInternalCapInsets() const { return m_capInsetsInternal; }
    // The pieces by their tag: 0 centre, 1 top, 2 left, 3 right, 4 bottom, 5 top right,
    // 6 top left, 7 bottom right, 8 bottom left; null before the first build.
    CCSprite* getPiece(int tag) const;

private:
    void releasePieces();
    void updatePositions();
    void updateCapInset();

    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    float m_insetLeft = 0;
    float m_insetTop = 0;
    float m_insetRight = 0;
    float m_insetBottom = 0;
    // What fresh pieces show, so that a rebuild, which hands these on, leaves an untouched
    // sprite as it was.
    uint8_t m_cOpacity = 255;
    ccColor3B m_tColor = {255, 255, 255};
    bool m_bSpritesGenerated = false;
    CCRect m_spriteRect;
    bool m_bSpriteFrameRotated = false;
    CCRect m_capInsetsInternal;
    bool m_positionsAreDirty = false;
    CCSpriteBatchNode* m_scale9Image = nullptr;  // retained; the only child
    // The pieces, retained, indexed by tag.
    CCSprite* m_pieces[9] = {};
    bool m_bIsOpacityModifyRGB = false;
};
