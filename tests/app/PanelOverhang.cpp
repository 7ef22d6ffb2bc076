/*
 * Walks the node tree depth first, keeping a stack of the pictures above the current node, and
 * tests each shown button against the nearest one that paints something. Buttons and panels are
 * both turned into lists of sprite quads with texture coordinates, so a world point can be traced
 * back to one texel's alpha. The test scans the button's area pixel by pixel and reports at most
 * one fault a button. Alpha comes from a cache filled by reading textures back through GL, and the
 * quads point into that cache, so they must not outlive the object.
 */
#include "tests/app/PanelOverhang.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCTexture2D.h"
#include "game/ui/CoverButton.h"
#include "tests/app/LiveLegibility.h"
#include "tests/support/NodeBoxes.h"

// Named within the file's namespace: the test programs compile their files in batches.
namespace {
namespace panel_overhang {

// The pieces of a plate.
constexpr int kPlatePieces = 9;
// Below this opacity a picture is a glow that comes and goes, no panel.
constexpr uint8_t kGlowOpacity = 0x80;

// Paths are built with a leading slash, which is cut here: "/2/1" becomes "2/1". The root's own
// path is empty and has no slash to cut, so it gets a word instead.
std::string where(const std::string& path) {
    return path.empty() ? std::string("root") : path.substr(1);
}

// The edges count as inside, so a button whose middle lies exactly on a panel's border still
// belongs to that panel.
bool contains(const CCRect& box, const CCPoint& point) {
    return point.x >= box.getMinX() && point.x <= box.getMaxX() && point.y >= box.getMinY() &&
           point.y <= box.getMaxY();
}

// A picture of its own: a sprite with a texture that is not a label, or a plate.
bool isPicture(CCNode* node) {
    // The plate is asked first and answers for itself: without a batch node it is no picture,
    // whatever else it derives from.
    if (auto* plate = dynamic_cast<CCScale9Sprite*>(node))
        return plate->getBatchNode() && plate->getOpacity() >= kGlowOpacity;
    auto* sprite = dynamic_cast<CCSprite*>(node);
    return sprite && !dynamic_cast<CCLabelTTF*>(node) && sprite->getTexture() &&
           sprite->getOpacity() >= kGlowOpacity;
}

// A plate lays its pieces out as it is drawn: it is visited with its children hidden, so that
// the pieces stand as they are drawn and nothing is drawn.
void layOut(CCScale9Sprite* plate) {
    // Only the children that were visible are remembered, so that one hidden by its owner is not
    // shown by the restoring loop.
    std::vector<CCNode*> hidden;
    if (CCArray* children = plate->getChildren())
        for (CCObject* child : *children)
            if (auto* node = static_cast<CCNode*>(child); node->isVisible()) {
                node->setVisible(false);
                hidden.push_back(node);
            }
    plate->visit();
    for (CCNode* node : hidden) node->setVisible(true);
}

}  // namespace panel_overhang
}  // namespace

PanelOverhang::~PanelOverhang() {
    // Balances the one retain alphaOf takes for each texture it enters, including those it could
    // not read.
    for (auto& [texture, alpha] : m_alpha) texture->release();
}

std::vector<std::string> PanelOverhang::faults(CCNode* root) {
    std::vector<std::string> found;
    std::vector<Holder> holders;
    walk(root, "", holders, false, found);
    return found;
}

void PanelOverhang::walk(CCNode* node, const std::string& path, std::vector<Holder>& holders,
                         bool scrolled, std::vector<std::string>& found) {
    if (!node->isVisible()) return;
    // A button ends the descent: its inner nodes are judged as parts of it, through paintersOf,
    // and never as panels or buttons of their own.
    if (dynamic_cast<CoverButton*>(node) || dynamic_cast<CCControlButton*>(node)) {
        check(node, path, holders, scrolled, found);
        return;
    }
    // The flag is a by-value parameter, so it reaches everything below the scroll view but not the
    // view's siblings.
    scrolled = scrolled || dynamic_cast<CCScrollView*>(node) != nullptr;
    // A label's letters and a bar's picture hold no buttons.
    if (dynamic_cast<CCLabelBMFont*>(node) || dynamic_cast<CCLabelTTF*>(node) ||
        dynamic_cast<CCProgressTimer*>(node))
        return;
    const bool picture = panel_overhang::isPicture(node);
    // Pushed before the children and popped after them, so the stack holds just the pictures among
    // a button's ancestors, the nearest last. No return may come between the push and the pop.
    if (picture) holders.push_back({node, path});
    auto* plate = dynamic_cast<CCScale9Sprite*>(node);
    if (CCArray* children = node->getChildren()) {
        int number = 0;
        for (CCObject* child : *children) {
            // Counted before any skip, so that a plate's batch node and hidden children keep their
            // numbers and a path still leads to the right child.
            ++number;
            // A plate's pieces are its picture.
            if (plate && child == plate->getBatchNode()) continue;
            walk(static_cast<CCNode*>(child), path + "/" + std::to_string(number), holders,
                 scrolled, found);
        }
    }
    if (picture) holders.pop_back();
}

void PanelOverhang::check(CCNode* button, const std::string& path,
                          const std::vector<Holder>& holders, bool scrolled,
                          std::vector<std::string>& found) {
    // For a plate this also lays out its pieces, so their transforms are current before any box or
    // point is measured. An empty result means the button shows no picture and there is nothing to
    // test.
    const std::vector<Painter> shape = paintersOf(button);
    auto* cover = dynamic_cast<CoverButton*>(button);
    CCNode* control = cover ? cover->getControl() : button;
    if (shape.empty() || !control) return;
    // The middle is that of the control alone: a cover larger than it or set to one side does not
    // move the point that decides which panel the button is on.
    const CCRect middleBox = nodeBoxes::worldBox(control);
    const CCPoint middle(middleBox.getMidX(), middleBox.getMidY());
    const Holder* panel = nullptr;
    std::vector<Painter> panelShape;
    // Goes from the innermost picture outwards. Fully transparent ones are passed over, and the
    // first that paints anything settles the matter: either it becomes the panel or the check ends
    // there, without trying pictures further out.
    for (auto holder = holders.rbegin(); holder != holders.rend() && !panel; ++holder) {
        std::vector<Painter> shape = paintersOf(holder->node);
        if (!paintsSomething(shape)) continue;
        // The nearest picture the button hangs from is the panel it belongs on. One that reaches
        // onto it with its middle off it stands on its edge, over whatever the panel leaves seen
        // beside it; one wholly beside it stands there on purpose (a rail of doors), and a row of
        // a list is cut by the list's edge.
        const CCRect box = nodeBoxes::worldBox(holder->node);
        if (!panel_overhang::contains(box, middle)) {
            if (!scrolled && box.intersectsRect(nodeBoxes::worldBox(control)))
                found.push_back("button " + panel_overhang::where(path) +
                                " stands on the edge of picture " +
                                panel_overhang::where(holder->path) +
                                ", the panel it hangs from, its middle off it");
            return;
        }
        panelShape = std::move(shape);
        panel = &*holder;
    }
    if (!panel) return;
    // The scan starts from the control's box and grows to take in each painter's box, since a
    // cover's pictures may stick out beyond the control.
    float left = middleBox.getMinX(), right = middleBox.getMaxX();
    float bottom = middleBox.getMinY(), top = middleBox.getMaxY();
    for (const Painter& painter : shape) {
        left = std::min(left, painter.box.getMinX());
        right = std::max(right, painter.box.getMaxX());
        bottom = std::min(bottom, painter.box.getMinY());
        top = std::max(top, painter.box.getMaxY());
    }
    const float slack = legibility::kSlack;
    // All five points, the pixel and its neighbours left, right, below and above at the slack's
    // distance, must be painted. A pixel on the button's rim fails, as one neighbour falls outside
    // the shape.
    const auto buttonPainted = [&shape, slack](float x, float y) {
        return painted(shape, CCPoint(x, y)) && painted(shape, CCPoint(x - slack, y)) &&
               painted(shape, CCPoint(x + slack, y)) && painted(shape, CCPoint(x, y - slack)) &&
               painted(shape, CCPoint(x, y + slack));
    };
    // Samples lie at the middles of whole world units. With left 10.3 and right 12.2, x takes 10.5
    // and 11.5, and 12.5 ends the row. The panel is asked first, so the five button lookups are
    // made only where it leaves a gap.
    for (float y = std::floor(bottom) + 0.5f; y < top; ++y)
        for (float x = std::floor(left) + 0.5f; x < right; ++x)
            if (!painted(panelShape, CCPoint(x, y)) && buttonPainted(x, y)) {
                found.push_back("button " + panel_overhang::where(path) +
                                " reaches past the painted shape of " + "picture " +
                                panel_overhang::where(panel->path) + ", the panel it stands on");
                return;
            }
}

std::vector<PanelOverhang::Painter> PanelOverhang::paintersOf(CCNode* node) {
    std::vector<Painter> painters;
    // A cover button joins two layers: its control, resolved by a recursive call, and its cover
    // with the cover's direct children. The cover's children are tried even if the cover itself is
    // no picture, but deeper descendants are not looked at.
    if (auto* cover = dynamic_cast<CoverButton*>(node)) {
        if (cover->getControl() && cover->getControl()->isVisible())
            painters = paintersOf(cover->getControl());
        if (CCNode* over = cover->getCover(); over && over->isVisible()) {
            addSprite(over, painters);
            if (CCArray* children = over->getChildren())
                for (CCObject* child : *children) addSprite(static_cast<CCNode*>(child), painters);
        }
        return painters;
    }
    if (auto* control = dynamic_cast<CCControlButton*>(node)) {
        // A control button is its background plate alone. With that missing or hidden the list
        // stays empty, and check leaves the button out.
        CCScale9Sprite* plate = control->getBackgroundSprite();
        return plate && plate->isVisible() ? paintersOf(plate) : painters;
    }
    if (auto* plate = dynamic_cast<CCScale9Sprite*>(node)) {
        if (!plate->getBatchNode()) return painters;
        // Must come before the pieces are read: their places and sizes are settled by the visit,
        // and addSprite copies the transforms as they are at that moment.
        panel_overhang::layOut(plate);
        for (int tag = 0; tag < panel_overhang::kPlatePieces; ++tag)
            if (CCSprite* piece = plate->getPiece(tag)) addSprite(piece, painters);
        return painters;
    }
    addSprite(node, painters);
    return painters;
}

// Adds one sprite as a painter, or nothing if it is hidden, faint, a label or without a texture.
// Plates are turned away because their pieces are added one by one, which also leaves only sprites
// for the cast below.
void PanelOverhang::addSprite(CCNode* node, std::vector<Painter>& painters) {
    if (!node->isVisible() || !panel_overhang::isPicture(node) ||
        dynamic_cast<CCScale9Sprite*>(node))
        return;
    auto* sprite = static_cast<CCSprite*>(node);
    CCTexture2D* texture =
        sprite->getBatchNode() ? sprite->getBatchNode()->getTexture() : sprite->getTexture();
    if (!texture) return;
    const CCRect& rect = sprite->getTextureRect();
    // alphaAt divides by this width and height, so an empty rectangle must not become a painter.
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    // The texture coordinates as the sprite draws them, flips and a frame turned in its atlas
    // included.
    const ccV3F_C4B_T2F_Quad& quad = sprite->getQuad();
    Painter painter;
    // The inverse transform is kept because points are asked for in world space; the forward one
    // serves only the box.
    painter.toNode = sprite->worldToNodeTransform();
    painter.quad = CCRect(sprite->getOffsetPosition().x, sprite->getOffsetPosition().y,
                          rect.size.width, rect.size.height);
    painter.box = CCRectApplyAffineTransform(painter.quad, sprite->nodeToWorldTransform());
    // One corner and two steps describe the whole mapping. With origin (0.5, 0.5), across (0.25,
    // 0) and up (0, -0.25), the quad's centre gives (0.625, 0.375), which is pixel (160, 96) of a
    // 256 by 256 texture. For a frame turned in its atlas, across carries the v step and up the u
    // step.
    painter.origin = CCPoint(quad.bl.texCoords.u, quad.bl.texCoords.v);
    painter.across = CCPoint(quad.br.texCoords.u - quad.bl.texCoords.u,
                             quad.br.texCoords.v - quad.bl.texCoords.v);
    painter.up = CCPoint(quad.tl.texCoords.u - quad.bl.texCoords.u,
                         quad.tl.texCoords.v - quad.bl.texCoords.v);
    // This points into m_alpha. A std::map leaves its elements in place when others are inserted,
    // so painters made earlier stay valid while later textures are read.
    painter.alpha = alphaOf(texture);
    painter.wide = static_cast<int>(texture->getPixelsWide());
    painter.high = static_cast<int>(texture->getPixelsHigh());
    painters.push_back(painter);
}

uint8_t PanelOverhang::alphaAt(const Painter& painter, const CCPoint& world) {
    const CCPoint local = CCPointApplyAffineTransform(world, painter.toNode);
    const float across = (local.x - painter.quad.getMinX()) / painter.quad.size.width;
    const float up = (local.y - painter.quad.getMinY()) / painter.quad.size.height;
    // Outside its quad a sprite paints nothing, even where the atlas holds a neighbouring frame.
    // This comes before the unread case, so an unreadable texture fills its quad and no more.
    if (across < 0 || across > 1 || up < 0 || up > 1) return 0;
    if (!painter.alpha) return 0xff;
    const float u = painter.origin.x + across * painter.across.x + up * painter.up.x;
    const float v = painter.origin.y + across * painter.across.y + up * painter.up.y;
    // The far edge needs the clamp: u of 1 on a texture 64 wide gives 64, one past the last
    // column, and is brought back to 63.
    const int x = std::clamp(static_cast<int>(u * painter.wide), 0, painter.wide - 1);
    const int y = std::clamp(static_cast<int>(v * painter.high), 0, painter.high - 1);
    return (*painter.alpha)[static_cast<size_t>(y) * painter.wide + x];
}

// One painter reaching the threshold is enough. Alphas of overlapping sprites are not added up,
// and an empty list paints nowhere.
bool PanelOverhang::painted(const std::vector<Painter>& painters, const CCPoint& world) {
    return std::any_of(painters.begin(), painters.end(), [&world](const Painter& painter) {
        return alphaAt(painter, world) >= kPaintedAlpha;
    });
}

bool PanelOverhang::paintsSomething(const std::vector<Painter>& painters) {
    return std::any_of(painters.begin(), painters.end(), [](const Painter& painter) {
        if (!painter.alpha) return true;
        // A flip makes a step negative and a turned frame swaps the axes, so the lowest and
        // highest coordinates are sought among the corners rather than taken from the origin.
        const float lowU = std::min({painter.origin.x, painter.origin.x + painter.across.x,
                                     painter.origin.x + painter.up.x});
        const float highU = std::max({painter.origin.x, painter.origin.x + painter.across.x,
                                      painter.origin.x + painter.up.x});
        const float lowV = std::min({painter.origin.y, painter.origin.y + painter.across.y,
                                     painter.origin.y + painter.up.y});
        const float highV = std::max({painter.origin.y, painter.origin.y + painter.across.y,
                                      painter.origin.y + painter.up.y});
        // Rounded outwards to take in partly covered pixels, then held to the texture: from 6.4 to
        // 19.2 the columns 6 to 19 are searched.
        const int left = std::max(static_cast<int>(lowU * painter.wide), 0);
        const int right = std::min(static_cast<int>(std::ceil(highU * painter.wide)), painter.wide);
        const int top = std::max(static_cast<int>(lowV * painter.high), 0);
        const int bottom =
            std::min(static_cast<int>(std::ceil(highV * painter.high)), painter.high);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((*painter.alpha)[static_cast<size_t>(y) * painter.wide + x] >= kPaintedAlpha)
                    return true;
        return false;
    });
}

const std::vector<uint8_t>* PanelOverhang::alphaOf(CCTexture2D* texture) {
    auto found = m_alpha.find(texture);
    if (found == m_alpha.end()) {
        // The map is keyed by address. Holding the texture keeps that address from passing to
        // another one, which would then be given this one's alpha.
        texture->retain();
        // The entry is made before the reading is tried, so a failure leaves it empty and is
        // remembered instead of being tried again at each call.
        std::vector<uint8_t>& alpha = m_alpha[texture];
        const auto wide = static_cast<GLsizei>(texture->getPixelsWide());
        const auto high = static_cast<GLsizei>(texture->getPixelsHigh());
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GLuint frame = 0;
        glGenFramebuffers(1, &frame);
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               texture->getName(), 0);
        // The texture's first row, read first, is the picture's top row, as it was loaded.
        if (wide > 0 && high > 0 &&
            glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            // Four bytes a pixel, so rows fill whole multiples of four and GL's default pack
            // alignment adds no padding between them. The alpha is every fourth byte: indices 3,
            // 7, 11 and so on.
            std::vector<uint8_t> pixels(static_cast<size_t>(wide) * high * 4);
            glReadPixels(0, 0, wide, high, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            alpha.resize(static_cast<size_t>(wide) * high);
            for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = pixels[i * 4 + 3];
        }
        // The caller's frame buffer is bound again whether or not the reading worked, so that
        // later drawing goes where it did before.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        glDeleteFramebuffers(1, &frame);
        found = m_alpha.find(texture);
    }
    return found->second.empty() ? nullptr : &found->second;
}
