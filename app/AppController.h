#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CCObject.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/MyIndicatorView.h"
#include "engine/platform/RootViewController.h"

class CCApplication;
class CCHttpClient;
class CCHttpResponse;
class UIAlertViewBlock;

// The shell of the game: it opens the window with the GL view in its landscape-only root view
// controller, runs the checks that must pass before the game may log in (a network, the version,
// the account platform), starts the crash-report and analytics loggers (this desktop build has no
// such services: both only write to the log) and hands control to the engine's application run. It
// also carries the full-screen busy indicator and forwards the life-cycle calls to the engine and
// the game. Alerts are shown on the frame after they are asked for, so that neither the engine's
// start nor the code that asked waits for the player's answer. Made with new; owns its window.
class AppController : public CCObject {
public:
    // The window's size in points: the design area.
    static constexpr int kWindowWidth = 1024;
    static constexpr int kWindowHeight = 768;
    static constexpr const char* kWindowTitle = "Village Strategy";
    // The program's own version, as the bundle gives it.
    static constexpr const char* kBundleVersion = "1.0";
    // The alerts' texts. They show before the string tables are read, so the controller
    // carries them itself: in Simplified Chinese, and in English for a player who chose English.
    struct AlertTexts {
        const char* noNetworkTitle;
        const char* retryButton;
        const char* versionFailedMessage;
        const char* newVersionTitle;
        const char* newVersionMessage;
        const char* okButton;
        const char* updateFailedMessage;  // the account platform's own update check
        // The account platform's user centre.
        const char* userCenterTitle;
        const char* signedInAs;
        const char* notSignedIn;
    };
    static constexpr AlertTexts kChineseAlerts = {"请检查网络是否正确连接",
                                                  "重试",
                                                  "获取版本信息失败",
                                                  "检测到新版本",
                                                  "点击确定之后开始更新",
                                                  "确定",
                                                  "更新失败",
                                                  "账号中心",
                                                  "当前账号：",
                                                  "未登录平台账号"};
    static constexpr AlertTexts kEnglishAlerts = {"Please check that the network is connected",
                                                  "Retry",
                                                  "Could not get the version information",
                                                  "A new version is available",
                                                  "Tap OK to start the update",
                                                  "OK",
                                                  "Update failed",
                                                  "Account centre",
                                                  "Signed in as ",
                                                  "Not signed in"};
    // The texts of the saved language (the user default the language setting reads): English
    // when it is English, Simplified Chinese for any other.
    static const AlertTexts& alertTexts();
    // The analytics client's report policy.
    static constexpr int kAnalyticsPolicy = 1;

    // The network test: true when there is a way to the internet.
    using NetworkTest = std::function<bool()>;

    AppController();
    ~AppController() override;

    // The launch: window and GL view, the indicator, the checks, analytics, then the engine's
    // run of `application` until the window closes. False when no window can be opened.
    bool applicationDidFinishLaunching(CCApplication& application);

    // True when the network test passes; otherwise false, after asking for the no-network
    // alert when `alert` is true.
    bool checkInternetWithAlert(bool alert);
    void internetCheckAlertCallback(int buttonIndex);
    // Asks the version address; none: versionOK at once.
    void checkVersion();
    // The version address and the download address of a new version; none here.
    virtual std::string versionCheckURL() const { return std::string(); }
    virtual std::string versionDownloadURL() const { return std::string(); }
    // The version answer: unreadable, the failure alert and a new request; newer than the
    // bundle's, the update alert and no further; otherwise versionOK.
    void responseVersion(const std::string& body);
    void versionOK();
    virtual void initPlatform();
    void platformOK();
    virtual std::string bundleVersion() const { return kBundleVersion; }

    void showIndicator();
    void hideIndicator();
    // Between showIndicator and hideIndicator.
    bool indicatorShown() const { return m_indicatorShown; }

    // The purchase of a product through the platform: the indicator, then the order-number
    // request to billNoURL; an order number goes to handleBillNo, which starts the platform's
    // payment, and the payment's answer ends the purchase through paymentResult. No answer,
    // an unreadable one (one past the order answer's bounds included, refused before it is
    // parsed) or an "ecode" other than "0" ends it at once.
    void buyStoreItem(int32_t productId);
    void requestBillNo(const std::string& url);
    void responseBillNo(std::optional<std::string_view> body);
    virtual void handleBillNo(const std::string& order) {}
    virtual std::string billNoURL() const { return std::string(); }
    // The purchase's end, whatever its result: the indicator hidden, the purchase finished.
    void paymentResult(bool ok);
    // The order-number request's JSON body: the five keys and the signature.
    static std::string billNoRequestBody(int32_t accountId, int32_t productId,
                                         const std::string& productName, uint32_t serverId);
    // The store row's price and name of a product (0 and the empty text without a row).
    static int32_t getItemPrice(int32_t productId);
    static std::string getItemName(int32_t productId);

    // The channel code analytics are started with: the account platform's channel.
    static std::string analyticsChannel(int channel);
    // Compares two version texts as numbers where both have digits: -1, 0 or 1.
    static int compareNumeric(const std::string& a, const std::string& b);

    // Life-cycle calls of the window system.
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidReceiveMemoryWarning();
    // A notice that fires while the game is in front is cancelled.
    void applicationDidReceiveLocalNotification(const std::string& key, bool active);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);

    void setNetworkTest(NetworkTest test) { m_networkTest = std::move(test); }
    RootViewController& viewController() { return m_viewController; }
    MyIndicatorView& indicator() { return m_indicator; }
    EAGLView* window() const { return m_window.get(); }

    void update(float dt) override;

protected:
    // Shows the alert on the next frame.
    void showAlert(std::shared_ptr<UIAlertViewBlock> alert);

private:
    void onVersionResponse(CCHttpClient* client, CCHttpResponse* response);
    void onBillNoResponse(CCHttpClient* client, CCHttpResponse* response);
    void startCrashReports();
    void startAnalytics();

    std::unique_ptr<EAGLView> m_window;
    RootViewController m_viewController;
    MyIndicatorView m_indicator;
    NetworkTest m_networkTest;
    std::vector<std::shared_ptr<UIAlertViewBlock>> m_pendingAlerts;
    bool m_alertsScheduled = false;
    bool m_indicatorShown = false;
};
