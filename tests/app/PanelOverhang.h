// Buttons that reach past the painted shape of the panel they stand on. A panel's picture is
// painted with rounded corners (or as a disc): a button placed near a corner of the panel's box
// may stand over the corner the painting leaves out, and there it lies over whatever the panel
// leaves seen beside it (on the village, the HUD's counters). The boxes cannot tell it: a round
// button's box crosses a rounded corner where its painted disc stays on the panel. So the shapes
// are the pictures' own, read from the alpha of the textures they draw.
//
// A button is a control button with its background picture, or a cover button with its control's
// picture and the pictures of its cover. The panel it stands on is the nearest picture it hangs
// from (a sprite or a plate that paints something). A button that reaches onto that picture's box
// with its middle off it stands on the panel's edge, over what lies beside it (the manual's close
// button over the HUD's meat counter); one wholly beside it stands there on purpose, and one in a
// scroll view is a row the view's edge cuts. A point
// of the button is painted where its alpha reaches kPaintedAlpha there and kSlack around it (the
// smoothed rim of a disc is no overhang); the panel is painted there where its alpha reaches
// kPaintedAlpha. Each fault names the button and the panel by their child paths under the root
// (child numbers from 1), as the legibility check does (LiveLegibility.h).
//
// Main thread, with the director's GL context current: the textures are read through a frame
// buffer, once each while the object lives, and held until its end.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCGeometry.h"

class CCNode;
class CCTexture2D;

class PanelOverhang {
public:
    // The least alpha of a painted point.
    static constexpr uint8_t kPaintedAlpha = 0x80;

    PanelOverhang() = default;
    ~PanelOverhang();
    PanelOverhang(const PanelOverhang&) = delete;
    PanelOverhang& operator=(const PanelOverhang&) = delete;

    // One line for each shown button under root (its ancestors taken as shown) that reaches
    // past the painted shape of its panel.
    std::vector<std::string> faults(CCNode* root);

private:
    // A sprite's picture as it stands in the world, for its alpha under a point.
    struct Painter {
        CCAffineTransform toNode;
        CCRect quad;                        // where the picture lies in the sprite's space
        CCRect box;                         // and in the world
        CCPoint origin, across, up;         // the texture coordinates at the quad's bottom
                                            // left, and their steps over its width and height
        const std::vector<uint8_t>* alpha;  // the texture's, rows from the top; null: unread
        int wide = 0, high = 0;             // the texture's pixels
    };
    // A picture the walk passed on its way down, by its child path.
    struct Holder {
        CCNode* node;
        std::string path;
    };

    // scrolled: the node lies in a scroll view.
    void walk(CCNode* node, const std::string& path, std::vector<Holder>& holders, bool scrolled,
              std::vector<std::string>& found);
    void check(CCNode* button, const std::string& path, const std::vector<Holder>& holders,
               bool scrolled, std::vector<std::string>& found);
    // The sprites that paint a picture, a plate or a button, as they stand.
    std::vector<Painter> paintersOf(CCNode* node);
    void addSprite(CCNode* node, std::vector<Painter>& painters);
    // The alpha the sprite draws under a world point; a picture whose texture cannot be read
    // paints all of its quad.
    static uint8_t alphaAt(const Painter& painter, const CCPoint& world);
    static bool painted(const std::vector<Painter>& painters, const CCPoint& world);
    // Whether some pixel of the pictures is painted.
    static bool paintsSomething(const std::vector<Painter>& painters);
    // The alpha of each pixel of the texture, or null when it cannot be read back.
    const std::vector<uint8_t>* alphaOf(CCTexture2D* texture);

    std::map<CCTexture2D*, std::vector<uint8_t>> m_alpha;  // the textures retained; empty: unread
};
