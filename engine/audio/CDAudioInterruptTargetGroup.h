#pragma once
#include <cstddef>
#include <vector>

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/core/CCObject.h"

// Sound objects muted and switched together: a member takes the group's values when it joins
// and every change afterwards. Members are retained while in the group when they are engine
// objects; others are the caller's to keep alive. Starts enabled and not muted.
class CDAudioInterruptTargetGroup : public CCObject, public CDAudioInterruptProtocol {
public:
    static constexpr size_t kInitialCapacity = 32;

    CDAudioInterruptTargetGroup();
    ~CDAudioInterruptTargetGroup() override;

    void addAudioInterruptTarget(CDAudioInterruptProtocol* target);
    // Removes that very object.
    void removeAudioInterruptTarget(CDAudioInterruptProtocol* target);

    bool mute() const override { return m_mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override;

private:
    std::vector<CDAudioInterruptProtocol*> m_children;
    bool m_mute = false;
    bool m_enabled = true;
};
