// The social panel's signature page: the shown hero's carousel and the signature box.

#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ClientConfig.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/HeroHeadPic.h"
#include "game/ui/SlideControl.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readCCBIFitted.h"

namespace {

constexpr char kSignFont[] = "STHeiti";
constexpr float kSignFontSize = 22.0f;
const ccColor3B kSignColour = {0, 0, 0};
const ccColor3B kSignCursorColour = {255, 0, 0};
// The box is narrower than its frame by this, and stands this far in from its left edge.
constexpr float kSignInset = 10;
constexpr int kSocialMainLayerSignAlignLeft = 0, kSocialMainLayerSignAlignTop = 0;

// A head of the carousel read with the panel as owner, unfitted; null when it cannot be read.
HeroHeadPic* readHead(CCObject* owner) {
    // Both custom classes have to be registered before the read, since the reader builds the
    // layout's nodes through this library.
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("HeroHeadPic", HeroHeadPicLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    CCBReader* reader = new CCBReader(library);
    CCNode* head = readCCBIFitted(reader, HeroHeadPic::kLayout, owner, 0, 1, 0);
    reader->release();
    // The cast passes a null read through and also turns a root of another class into null, so the
    // caller has one failure to test.
    return dynamic_cast<HeroHeadPic*>(head);
}

}  // namespace

// Builds the signature box inside its frame. Without the frame node no box is made, which is why
// the other methods test m_signBox before using it.
void SocialMainLayer::buildSignInput() {
    if (!m_signBack) return;
    // Kept as a member because signText later compares the box's text with it to tell the cue from
    // a real signature.
    m_signCue = StringTable::shared().get("input_sign_cue");
    const CCSize frame = m_signBack->getContentSize();
    m_signBox = createCursorTextBox(m_signCue.c_str(), "", kSignFont, kSignFontSize, 0, false);
    m_signBox->setColor(kSignColour);
    if (CCSprite* cursor = m_signBox->cursor()) cursor->setColor(kSignCursorColour);
    m_signBox->setTouchArea(m_signBack);
    m_signBox->setLeftAnchored(true);
    m_signBox->setMaxUnits(kSignUnits);
    // The callback captures a bare this, so it may run only while the panel is alive.
    m_signBox->setOnBeginInput([this](CursorTextBox* box) { onTextBoxBegin(box); });
    // The inset comes off both sides: a frame 300 wide gives a box 280 wide, which placed 10 from
    // the left leaves 10 free on the right.
    const CCSize size(frame.width - 2 * kSignInset, frame.height);
    m_signBox->setDimensions(size);
    m_signBox->setContentSize(size);
    addChildAligned(m_signBack, m_signBox, kSocialMainLayerSignAlignLeft,
                    kSocialMainLayerSignAlignTop, CCPoint(kSignInset, 0));
}

// Starting to type empties the box, whether it held the cue or an earlier signature. The
// comparison ignores a null box and boxes other than the signature's.
void SocialMainLayer::onTextBoxBegin(CursorTextBox* box) {
    if (box && box == m_signBox) box->setText("");
}

// Reads the box's real text and treats the cue as no signature, so a player who types exactly the
// cue's words also gets an empty one.
std::string SocialMainLayer::signText() const {
    if (!m_signBox) return std::string();
    const std::string& text = m_signBox->realText();
    return text == m_signCue ? std::string() : text;
}

// Starts from the hero and signature of the player's record, lets a change already requested from
// the store replace both, then rebuilds the carousel and fills the box.
void SocialMainLayer::fillSignPage() {
    const PlayerRecord& own = PlayerState::instance()->record();
    SocialStore* store = SocialStore::instance();
    int32_t hero = own.i32At(PlayerRecord::kShownHero);
    std::string sign = own.signature();
    // A requested hero of -1 means there is no request. Hero and signature are replaced together,
    // so the page never mixes a requested hero with the recorded text.
    if (store->requestedHero() != -1) {
        hero = store->requestedHero();
        sign = store->requestedSignature();
    }
    // Emptied before the list drops its heads, so a selection change raised meanwhile finds no old
    // head to walk over.
    m_heads.clear();
    if (m_heroList) {
        m_heroList->removeAllItems();
        const Config& config = clientConfig();
        m_heroList->setScaleFalloff(
            config.getFloat("hero_slide_scale_delta", nullptr, kHeroSlideScaleDelta));
        m_heroList->setOnCurrentChanged([this](CCNode* head) { onHeroSelected(head); });
        m_heroList->setDecelerationRate(
            config.getFloat("hero_slide_deaccel", nullptr, kHeroSlideDeaccel));
        std::vector<CCNode*> heads;
        // Stays 0 when the wanted hero has no head, so the carousel then starts at the first one.
        size_t selected = 0;
        for (const auto& entry : HeroManager::instance()->heroes()) {
            const int32_t id = entry.first;
            // A hero of the server's list that the table lacks cannot be drawn.
            if (!HeroData::instance()->find(id)) {
                CCLog("SocialMainLayer: hero %d has no table row; no head", id);
                continue;
            }
            HeroHeadPic* head = readHead(this);
            if (!head) {
                CCLog("SocialMainLayer: %s cannot be read; no heads", HeroHeadPic::kLayout);
                // All heads share one layout, so a failed read ends the loop; heads already read
                // still go into the list.
                break;
            }
            // The size before the push is this head's own index, and skipped heroes do not count.
            // With heroes 3, 7 and 9 where 7 has no table row, 9 gets index and tag 1.
            if (id == hero) selected = heads.size();
            head->hideSelection();
            head->setHero(id);
            head->setTag(static_cast<int>(heads.size()));
            if (head->button()) head->button()->setZoomOnTouchDown(false);
            m_heads[id] = head;
            heads.push_back(head);
        }
        m_heroList->setItems(heads);
        // m_heads is complete by now, so onHeroSelected can look up whichever head becomes
        // current. An empty list has no item to scroll to.
        if (!heads.empty()) m_heroList->scrollToItem(selected, false);
    }
    // An empty signature leaves the box's text as it is.
    if (m_signBox && !sign.empty()) m_signBox->setText(sign);
}

// Walks every head so that the former one loses its mark as the current one gains it. A node that
// is not in m_heads clears all marks but leaves m_selectedHero at its last value.
void SocialMainLayer::onHeroSelected(CCNode* current) {
    for (auto& entry : m_heads) {
        entry.second->setSelected(entry.second == current);
        if (entry.second == current) m_selectedHero = entry.first;
    }
}

// Goes back to the friend page at once, then asks the store for a change only if the text or the
// hero differs from the player's record. The comparison is with the record, not with a change
// requested earlier.
void SocialMainLayer::onSetOk(CCObject*, CCControlEvent) {
    showFriendPage();
    const PlayerRecord& own = PlayerState::instance()->record();
    const std::string text = signText();
    if (text != own.signature() || m_selectedHero != own.i32At(PlayerRecord::kShownHero))
        SocialStore::instance()->changeSign(m_selectedHero, text);
}
