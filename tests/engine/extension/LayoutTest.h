#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/CCApplication.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

class CCBAnimationManager;
class CCBReader;
class CCNode;
class CCNodeLoaderLibrary;
class CCObject;
class CCScene;
class CCSpriteFrame;
class CCTexture2D;

// A test of layout files: the view over the offscreen surface with a running scene, a file
// sandbox that layouts are written into by the layout writer, and fixed-step frames. The
// texture, sprite-frame and animation caches and the node text map are cleared at the end.
class LayoutTest : public ViewTest {
protected:
    static constexpr Rgba kRed = {255, 0, 0, 255};
    static constexpr Rgba kGreen = {0, 255, 0, 255};
    static constexpr Rgba kBlue = {0, 0, 255, 255};
    static constexpr Rgba kBlack = {0, 0, 0, 255};

    void SetUp() override;
    void TearDown() override;

    // Compiles the description into the sandbox's bundle under the name; answers the bytes.
    std::string writeLayout(const std::string& name, const std::string& description);
    // Reads the file with a default loader library (or the one given), a fresh reader and the
    // owner; the animation manager of the read is kept in `manager`.
    CCNode* read(const std::string& name, CCObject* owner = nullptr,
                 CCNodeLoaderLibrary* library = nullptr);
    // The same from the bytes in memory.
    CCNode* readBytes(const std::string& bytes, CCObject* owner = nullptr,
                      CCNodeLoaderLibrary* library = nullptr);
    // What CCLog wrote while the call ran.
    template <typename Call>
    static std::string logOf(Call call) {
        ::testing::internal::CaptureStdout();
        call();
        return ::testing::internal::GetCapturedStdout();
    }

    // When set, called with each reader before it reads (filters, say).
    std::function<void(CCBReader*)> configure;

    // Holds a new object (count 1) until the test ends; answers it.
    template <typename T>
    T& keep(T* object) {
        m_kept.push_back(object);
        return *object;
    }

    // A texture of one colour, registered in the frame cache as a frame of that name.
    static CCSpriteFrame* solidFrame(const char* name, int width, int height, const Rgba& colour);

    FileSandbox sandbox;
    std::optional<FrameStepper> frames;
    CCScene* scene = nullptr;
    CCBAnimationManager* manager = nullptr;  // of the last read, retained while the test runs

private:
    std::vector<CCObject*> m_kept;
};

// The application of a tablet: layouts scale by 2 while it lives.
class TabletApplication : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    TargetPlatform getTargetPlatform() override { return kTargetIpad; }
};
