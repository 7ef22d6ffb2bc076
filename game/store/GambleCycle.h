#pragma once

// The draw cycle of the hero and resource lotteries:
//   0 opened, nothing drawn yet      1 the layout's "transform" plays
//   2 waiting for the result         3 the reveal's burst plays
//   4 the cards turn                 5 the result shown, ready for another draw
// A paid draw leaves 0 for 1 or 5 for 2; "transform" ends 1 in 2; the result received in 2
// shows the reveal (3); the burst's end turns the cards (4); the reveal time ends 4 in 5. A
// result the door gave up on (its AnswerLostEvent: the player is told there) ends the wait as
// the reveal's end does, in 5.
class GambleCycle {
public:
    enum State { kOpened = 0, kTransform = 1, kWaiting = 2, kBurst = 3, kTurning = 4, kShown = 5 };

    // What a frame asks of the lottery.
    enum class Step { kNone, kShowResult };

    bool canDraw() const { return m_state == kOpened || m_state == kShown; }
    // A paid draw went out; its reveal lasts revealSeconds once its cards start turning.
    void drawSent(float revealSeconds);
    // Whether a result arriving now belongs to the draw: only while "transform" plays or the
    // result is awaited. Marks it received.
    bool acceptResult();
    // "transform" ended: true when it moved the cycle on.
    bool transformEnded();
    // The burst ended: true when the cards are to turn.
    bool burstEnded();
    // The result will not come: a wait for it ends in 5; true when one did.
    bool resultLost();
    // One frame of dt seconds. kShowResult asks for the reveal (the cycle is then in 3).
    Step update(float dt);

    int state() const { return m_state; }

private:
    int m_state = kOpened;
    bool m_resultReceived = false;
    float m_timer = 0;       // time in state 4
    float m_revealTime = 0;  // how long state 4 lasts
};
