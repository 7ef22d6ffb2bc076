#pragma once
#include "engine/core/CCObject.h"

// Points, sizes and rectangles in points. They are objects: each one made, temporaries
// included, takes an object id, and they can be kept in engine containers.

class CCPoint : public CCObject {
public:
    CCPoint() : x(0), y(0) {}
    CCPoint(float x_, float y_) : x(x_), y(y_) {}
    CCPoint(const CCPoint& other) : CCObject(), x(other.x), y(other.y) {}
    // Copies the coordinates only; the object keeps its own id and counts.
    CCPoint& operator=(const CCPoint& other) {
        x = other.x;
        y = other.y;
        return *this;
    }
    bool equals(const CCPoint& other) const { return x == other.x && y == other.y; }
    CCObject* copyWithZone(CCZone* zone) override;

    CCPoint operator+(const CCPoint& other) const { return CCPoint(x + other.x, y + other.y); }
    CCPoint operator-(const CCPoint& other) const { return CCPoint(x - other.x, y - other.y); }
    CCPoint operator*(float factor) const { return CCPoint(x * factor, y * factor); }

    float x, y;
};

class CCSize : public CCObject {
public:
    CCSize() : width(0), height(0) {}
    CCSize(float w, float h) : width(w), height(h) {}
    CCSize(const CCSize& other) : CCObject(), width(other.width), height(other.height) {}
    CCSize& operator=(const CCSize& other) {
        width = other.width;
        height = other.height;
        return *this;
    }
    void setSize(float w, float h) {
        width = w;
        height = h;
    }
    bool equals(const CCSize& other) const {
        return width == other.width && height == other.height;
    }
    CCObject* copyWithZone(CCZone* zone) override;

    float width, height;
};

// Width and height are expected to be non-negative; nothing enforces it.
class CCRect : public CCObject {
public:
    CCRect() = default;
    CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    CCRect(const CCRect& other) : CCObject(), origin(other.origin), size(other.size) {}
    CCRect& operator=(const CCRect& other) {
        origin = other.origin;
        size = other.size;
        return *this;
    }
    void setRect(float x, float y, float w, float h) {
        origin.x = x;
        origin.y = y;
        size.width = w;
        size.height = h;
    }
    bool equals(const CCRect& other) const {
        return origin.equals(other.origin) && size.equals(other.size);
    }

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const;
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const;
    // Edges count as inside.
    bool containsPoint(const CCPoint& point) const;
    // Rectangles that only touch intersect.
    bool intersectsRect(const CCRect& other) const;
    CCObject* copyWithZone(CCZone* zone) override;

    CCPoint origin;
    CCSize size;
};

// Parse the text forms "{x,y}", "{w,h}" and "{{x,y},{w,h}}"; any malformed text gives zero.
CCPoint CCPointFromString(const char* text);
CCSize CCSizeFromString(const char* text);
CCRect CCRectFromString(const char* text);

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;
