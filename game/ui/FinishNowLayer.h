#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;

// The boxes that offer to finish a running job at once for diamonds: the price, OK, Cancel and
// a way to the store. OK answers FinishNowResultEvent {object id, paid, job kind} with paid 1
// when the player holds the diamonds (the job's owner finishes the job and spends them; when
// short the resource check shows its notice), Cancel answers with paid 0, the store button
// opens the store's goods page of class 0 without an answer; each closes the box. A tap outside
// its panel closes it silently. A layout without "mCost" or "mBtn" traps when read.
class FinishNowBox : public PopLayer {
public:
    // Shows the price, keeps the job and shows the box with the ordinary dim.
    void setup(int32_t cost, int32_t jobKind, int32_t objectId);
    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);
    void onClickedOK1(CCObject* sender, CCControlEvent event);

    int32_t cost() const { return m_cost; }
    int32_t jobKind() const { return m_jobKind; }
    int32_t objectId() const { return m_objectId; }

    CCLabelBMFont* costLabel() const { return mCost; }
    CCControlButton* okButton() const { return mBtn; }

protected:
    // The members every box binds, for the box's own LayoutBindings (whose buttons table lists
    // the three handlers above).
    template <class F>
    static void forEachMember(FinishNowBox& box, F&& f) {
        f("mCost", box.mCost);
        f("mBtn", box.mBtn);
    }

    // Run after the store button opened the store.
    virtual void afterStoreOpened() {}

private:
    void answer(int32_t paid);

    int32_t m_cost = 0;
    int32_t m_jobKind = -1;
    int32_t m_objectId = -1;

    CCLabelBMFont* mCost = nullptr;  // the popup's tree holds these
    CCControlButton* mBtn = nullptr;
};

// The box of a running job ("layout/interface/ljwc.ccbi"), and of a job that waits for a worker
// when no more workers can be bought ("layout/interface/klbz.ccbi"). Its layout also binds "bt".
class FinishNowLayer : public FinishNowBox, public LayoutBindings<FinishNowLayer> {
public:
    static FinishNowLayer* create();

    CCNode* btNode() const { return bt; }

private:
    friend class LayoutBindings<FinishNowLayer>;
    template <class F>
    static void forEachMember(FinishNowLayer& box, F&& f) {
        FinishNowBox::forEachMember(box, f);
        f("bt", box.bt);
    }
    static const LayoutButton<FinishNowLayer> kButtons[];

    CCNode* bt = nullptr;
};

class FinishNowLayerLoader : public UILoader<FinishNowLayer, CCLayerLoader, FinishNowLayerLoader> {
};

// The box of a job that waits for a worker when more workers can be bought
// ("layout/interface/klbz_01.ccbi"): its store button also starts the guide hint "shop_kgf".
class cooly_not_enough : public FinishNowBox, public LayoutBindings<cooly_not_enough> {
public:
    static cooly_not_enough* create();

protected:
    void afterStoreOpened() override;

private:
    friend class LayoutBindings<cooly_not_enough>;
    using FinishNowBox::forEachMember;
    static const LayoutButton<cooly_not_enough> kButtons[];
};

class cooly_not_enough_Loader
    : public UILoader<cooly_not_enough, CCLayerLoader, cooly_not_enough_Loader> {};

// The finish-now box of a running job under the UI root: the open one or a new one at z-order
// 100, then its setup. Nothing without a UI root or layout.
void openFinishNowBox(int32_t cost, int32_t jobKind, int32_t objectId);
// The box of a job that waits for a worker: with more than kMaxWorkshopsToBuy workshops none
// can be bought and the plain finish-now box opens, else the one that leads to buying one.
void openWorkerShortageBox(int32_t cost, int32_t jobKind, int32_t objectId);
constexpr int32_t kMaxWorkshopsToBuy = 3;
