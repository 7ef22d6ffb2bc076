#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "engine/CCScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/GLTestContext.h"

// Helpers of the action tests: a shared event log, an interval action and a call-back
// receiver that write into it, and a fixture whose node is a child of the director's running
// scene, driven frame by frame.

using ActionLog = std::vector<std::string>;

// "name t", with t to three significant digits, as the log shows an update; "name 1" is
// always exactly 1.
inline std::string progress(const std::string& name, float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", t);
    if (t != 1 && std::string(text) == "1") std::snprintf(text, sizeof text, "%.9g", t);
    return name + " " + text;
}

// An interval action that logs "name.start", "name t" for each update and "name.stop".
class Probe : public CCActionInterval {
public:
    static Probe* create(float duration, ActionLog* log, const std::string& name) {
        auto* probe = new Probe();
        probe->initWithDuration(duration);
        probe->m_log = log;
        probe->m_name = name;
        probe->autorelease();
        return probe;
    }
    CCObject* copyWithZone(CCZone* zone) override {
        auto* copy = new Probe();
        CCZone base(copy);
        CCActionInterval::copyWithZone(&base);
        copy->m_log = m_log;
        copy->m_name = m_name;
        return copy;
    }
    void startWithTarget(CCNode* target) override {
        m_log->push_back(m_name + ".start");
        CCActionInterval::startWithTarget(target);
    }
    void update(float t) override { m_log->push_back(progress(m_name, t)); }
    void stop() override {
        m_log->push_back(m_name + ".stop");
        CCActionInterval::stop();
    }
    CCFiniteTimeAction* reverse() override { return create(m_fDuration, m_log, m_name + "'"); }

private:
    ActionLog* m_log = nullptr;
    std::string m_name;
};

// The selector target of call-back actions: logs each call, and sets a flag when destroyed.
class Listener : public CCObject {
public:
    Listener(ActionLog* log, bool* destroyed = nullptr) : m_log(log), m_destroyed(destroyed) {}
    ~Listener() override {
        if (m_destroyed) *m_destroyed = true;
    }
    void a() { m_log->push_back("A"); }
    void b() { m_log->push_back("B"); }
    void onNode(CCNode* node) {
        m_log->push_back("N");
        nodes.push_back(node);
    }
    void onNodeData(CCNode* node, void* data) {
        m_log->push_back(static_cast<const char*>(data));
        nodes.push_back(node);
    }
    // Call-back actions to the members above.
    CCCallFunc* callA() { return CCCallFunc::create(this, callfunc_selector(Listener::a)); }
    CCCallFunc* callB() { return CCCallFunc::create(this, callfunc_selector(Listener::b)); }
    CCCallFuncN* callWithNode() {
        return CCCallFuncN::create(this, callfuncN_selector(Listener::onNode));
    }
    CCCallFuncND* callWithNodeAndData(const char* data) {
        return CCCallFuncND::create(this, callfuncND_selector(Listener::onNodeData),
                                    const_cast<char*>(data));
    }

    std::vector<CCNode*> nodes;

private:
    ActionLog* m_log;
    bool* m_destroyed;
};

// A node in the running scene of a real director, with a frame stepper over its clock.
class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
        frames = std::make_unique<FrameStepper>();
        scene = CCScene::create();
        node = CCNode::create();
        scene->addChild(node);
        CCDirector::sharedDirector()->runWithScene(scene);
        frames->step();  // the scene enters
    }
    // A node and the action manager's entry for it hold each other while it has actions:
    // the scene's cleanup ends them all.
    void TearDown() override {
        scene->cleanup();
        frames.reset();
        EngineTest::TearDown();
    }
    // Whether the node still runs an action of that tag.
    bool running(int tag) { return node->getActionByTag(tag) != nullptr; }

    GLTestContext gl;
    std::unique_ptr<FrameStepper> frames;
    CCScene* scene = nullptr;
    CCNode* node = nullptr;
    ActionLog log;
};
