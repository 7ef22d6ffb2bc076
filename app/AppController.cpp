/*
 * Brings the game from launch to the engine's run loop, gates the account platform behind a
 * network test and a version check, and takes a purchase from its order-number request to its end.
 * The checks are a chain of callbacks: checkInternetWithAlert, checkVersion, responseVersion,
 * versionOK, initPlatform, platformOK; a link that fails asks for an alert instead of calling the
 * next one. A purchase runs showIndicator, the request, responseBillNo, then handleBillNo or
 * paymentResult. Alerts wait in one pending list that update empties, so they appear only while
 * the scheduler ticks.
 */
#include "app/AppController.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <sstream>

#include <cctype>
#include <csignal>

#include "engine/CCApplication.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/http/CCHttpClient.h"
#include "engine/http/CCHttpRequest.h"
#include "engine/http/CCHttpResponse.h"
#include "engine/platform/CCEGLView.h"
#include "engine/platform/CCES2Renderer.h"
#include "engine/platform/CCReachability.h"
#include "game/data/LanguageSetting.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/CipherSettings.h"
#include "game/foundation/CryptUtil.h"
#include "game/foundation/OrderAnswer.h"
#include "game/foundation/UIAlertViewBlock.h"

namespace {
// Where the crash-report client would submit its reports; nothing is sent from here.
constexpr char kCrashReportAddress[] = "http://127.0.0.1/crash";
// The language id of English in the user defaults.
constexpr int32_t kEnglishLanguage = 2;

void step(const char* what) {
    CCLog("launch: %s", what);
}

// Digits and dots only: "1.0.2" passes, while an HTML error page or "1.0" with a line break after
// it does not. Refusing the empty text matters too, since onVersionResponse hands over an empty
// body when the request failed.
bool isVersionText(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}
}  // namespace

// The engine's reachability check is only the default; a test set through setNetworkTest has to be
// in place before the launch to affect the first check.
AppController::AppController() : m_networkTest(CCInternetReachable) {}

AppController::~AppController() = default;

bool AppController::applicationDidFinishLaunching(CCApplication& application) {
    step("crash reports");
    startCrashReports();
    step("window and GL view");
    m_window = EAGLView::viewWithFrame(kWindowWidth, kWindowHeight, kEAGLColorFormatRGBA8,
                                       kCCGLDepthFormat24Stencil8, false, false, 0);
    // Without a window the checks, analytics and the engine's run are all skipped, and the caller
    // learns it from the false.
    if (!m_window) return false;
    m_window->setTitle(kWindowTitle);
    m_viewController.setWantsFullScreenLayout(true);
    m_viewController.setView(m_window.get());
    // No status bar and no icon badge on a desktop window: nothing to hide or clear.
    std::signal(SIGPIPE, SIG_IGN);
    step("network test");
    // A failed test does not stop the launch: the engine still starts, which the queued alert
    // needs in order to show, and its Retry button takes up the chain from there.
    if (checkInternetWithAlert(true)) checkVersion();
    step("analytics");
    startAnalytics();
    step("engine");
    application.run();
    return true;
}

void AppController::startCrashReports() {
    CCLog("crash reports: automatic submission on, to %s (kept in the log)", kCrashReportAddress);
}

void AppController::startAnalytics() {
    const std::string channel = analyticsChannel(AccountPlatform::instance()->channelId());
    CCLog("analytics: started, policy %d, channel \"%s\" (kept in the log)", kAnalyticsPolicy,
          channel.c_str());
}

// Channels count from 1, hence the minus one: 1 gives "91", 3 gives "yq", 9 gives "qav". Zero, a
// negative number or 10 and above falls through to "App Store". A code added to the array extends
// the range by itself, but its position is its channel number.
std::string AppController::analyticsChannel(int channel) {
    static const char* const kCodes[] = {"91", "pp", "yq", "ky", "uc", "dl", "it", "pps", "qav"};
    if (channel >= 1 && channel <= static_cast<int>(std::size(kCodes))) return kCodes[channel - 1];
    return "App Store";
}

const AppController::AlertTexts& AppController::alertTexts() {
    return LanguageSetting::languageId() == kEnglishLanguage ? kEnglishAlerts : kChineseAlerts;
}

bool AppController::checkInternetWithAlert(bool alert) {
    // The alert has a single button, so dismissing it always means another test; with no network
    // the player goes round this loop until one passes.
    if (m_networkTest()) return true;
    CCLog("no network");
    if (alert)
        showAlert(std::make_shared<UIAlertViewBlock>(
            alertTexts().noNetworkTitle, "",
            [this](bool, int index) { internetCheckAlertCallback(index); },
            alertTexts().retryButton, std::vector<std::string>()));
    return false;
}

// Carries on exactly as the launch does after a passed test. A failed one has already queued the
// next alert inside checkInternetWithAlert, so nothing is left to do here.
void AppController::internetCheckAlertCallback(int buttonIndex) {
    if (checkInternetWithAlert(true)) checkVersion();
}

void AppController::checkVersion() {
    const std::string url = versionCheckURL();
    if (url.empty()) {
        versionOK();
        return;
    }
    // Reference counted in the cocos2d-x manner: new leaves one reference with this method and
    // release gives it up once the client has the request, so the pointer must not be used after
    // that.
    auto* request = new CCHttpRequest();
    request->setUrl(url.c_str());
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setResponseCallback(this, httpresponse_selector(AppController::onVersionResponse));
    CCHttpClient::getInstance()->send(request);
    request->release();
}

// A missing or failed response leaves the body empty, which responseVersion refuses as unreadable;
// transport errors and malformed answers thus end in the same alert and retry.
void AppController::onVersionResponse(CCHttpClient*, CCHttpResponse* response) {
    std::string body;
    if (response && response->isSucceed())
        body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    responseVersion(body);
}

void AppController::responseVersion(const std::string& body) {
    // Checked before the comparison, so that compareNumeric ranks only digits and dots here and an
    // error page can never pass for a newer version.
    if (!isVersionText(body)) {
        CCLog("version answer unreadable");
        showAlert(std::make_shared<UIAlertViewBlock>(
            "", alertTexts().versionFailedMessage, [this](bool, int) { checkVersion(); },
            alertTexts().okButton, std::vector<std::string>()));
        return;
    }
    // With "1.0" installed, an answer of "1.0.1" compares as -1 and stops here, while "1.0" or
    // "0.9" goes on to versionOK. This branch calls neither versionOK nor a retry, so the account
    // platform is not started for an outdated program.
    if (compareNumeric(bundleVersion(), body) < 0) {
        CCLog("version %s is out of date: %s", bundleVersion().c_str(), body.c_str());
        showAlert(std::make_shared<UIAlertViewBlock>(
            alertTexts().newVersionTitle, alertTexts().newVersionMessage,
            [this](bool, int) {
                if (CCApplication* application = CCApplication::sharedApplication())
                    application->openURL(versionDownloadURL().c_str());
            },
            alertTexts().okButton, std::vector<std::string>()));
        return;
    }
    versionOK();
}

// Walks both texts together, taking digit runs as whole numbers and other characters one by one.
// "1.10" against "1.9": the "1" and the "." match, then "10" has two digits against one, so the
// result is 1, where a plain text comparison would say the opposite.
int AppController::compareNumeric(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool digitB = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (digitA && digitB) {
            // Runs of digits compare as numbers: without leading zeros, the longer is larger.
            while (i < a.size() && a[i] == '0') ++i;
            while (j < b.size() && b[j] == '0') ++j;
            // The runs are measured, never converted, so a number of any length cannot overflow.
            // Zeros were skipped first, so "02" equals "2", and "0" becomes an empty run that
            // equals another zero.
            size_t endA = i, endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
            if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
            // Both runs have the same length here, so their text order is their numeric order.
            const int order = a.compare(i, endA - i, b, j, endB - j);
            if (order != 0) return order < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // One text ran out with all before it equal, and the longer one ranks higher: "1.0.1" is above
    // "1.0", and "1.0" is below "1.0.0".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

void AppController::versionOK() {
    initPlatform();
}

// The hook for a platform that needs work of its own. An override must get to platformOK in the
// end, directly or from a later callback, or the platform is never marked ready.
void AppController::initPlatform() {
    platformOK();
}

void AppController::platformOK() {
    CCLog("account platform ready");
    AccountPlatform::instance()->setReady(true);
}

// The flag is set even when the root controller has no view yet, so it records that the indicator
// was asked for, not that it is on screen.
void AppController::showIndicator() {
    m_indicatorShown = true;
    if (EAGLView* view = m_viewController.view()) view->addSubview(m_indicator.view());
}

void AppController::hideIndicator() {
    m_indicatorShown = false;
    m_indicator.view()->removeFromSuperview();
}

void AppController::buyStoreItem(int32_t productId) {
    // Shown before the request goes out, because each way a purchase ends hides it through
    // paymentResult; shown afterwards, it could cover the screen for a purchase that had already
    // ended.
    showIndicator();
    requestBillNo(billNoURL());
}

// The signature is the MD5 of account, type, product name, server and the suffix, joined in that
// order without separators: account 12, type 3, name "gem" and server 1 give "123gem1" plus the
// suffix. The same strings go into the body, so what is signed is what is sent. Boost's JSON
// writer quotes the values, numbers included.
std::string AppController::billNoRequestBody(int32_t accountId, int32_t productId,
                                             const std::string& productName, uint32_t serverId) {
    const std::string account = std::to_string(accountId);
    const std::string type = std::to_string(productId);
    const std::string server = std::to_string(serverId);
    boost::property_tree::ptree body;
    body.put("account_id", account);
    body.put("type", type);
    body.put("product_id", productName);
    body.put("server_id", server);
    body.put("sign", CryptUtil::md5(account + type + productName + server +
                                    CipherSettings::instance()->orderSignSuffix()));
    std::ostringstream text;
    boost::property_tree::write_json(text, body, true);
    return text.str();
}

void AppController::requestBillNo(const std::string& url) {
    // The product is read from the account platform, which must hold it before the purchase starts
    // and keep it until the end: the payment step looks it up there again.
    const int32_t productId = AccountPlatform::instance()->productId();
    const std::string body = billNoRequestBody(
        PlayerState::instance()->record().i32At(PlayerRecord::kPlayerId), productId,
        getItemName(productId), AccountPlatform::instance()->serverId());
    auto* request = new CCHttpRequest();
    request->setUrl(url.c_str());
    request->setRequestType(CCHttpRequest::kHttpPost);
    request->setHeaders({"Content-Type: application/json"});
    request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    request->setResponseCallback(this, httpresponse_selector(AppController::onBillNoResponse));
    CCHttpClient::getInstance()->send(request);
    request->release();
}

void AppController::onBillNoResponse(CCHttpClient*, CCHttpResponse* response) {
    if (!response || !response->isSucceed()) {
        responseBillNo(std::nullopt);
        return;
    }
    const std::vector<char>* data = response->getResponseData();
    // The view points into the response's own buffer, so responseBillNo must be done with it
    // before this callback returns.
    responseBillNo(std::string_view(data->data(), data->size()));
}

// Each refusal must go through paymentResult, or the indicator would stay up and the purchase
// would never count as finished. Only a granted order leaves both open, because the payment is
// still to come; handleBillNo takes over that duty.
void AppController::responseBillNo(std::optional<std::string_view> body) {
    if (!body || body->empty()) {
        CCLog("no response");
        paymentResult(false);
        return;
    }
    OrderAnswer answer;
    if (!OrderAnswer::read(*body, answer)) {
        CCLog("response error---->unreadable");
        paymentResult(false);
        return;
    }
    if (!answer.granted()) {
        CCLog("response error---->%s", answer.shownEcode().c_str());
        paymentResult(false);
        return;
    }
    CCLog("recv response----->order received");
    handleBillNo(answer.order);
}

void AppController::paymentResult(bool ok) {
    hideIndicator();
    AccountPlatform::instance()->purchaseFinished();
}

int32_t AppController::getItemPrice(int32_t productId) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(productId));
    return goods ? goods->cost : 0;
}

// A product without a store row still goes into the order request, with an empty name.
std::string AppController::getItemName(int32_t productId) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(productId));
    return goods ? goods->name : std::string();
}

// Alerts asked for in the same frame share one scheduling; the flag keeps the second from
// registering the target again. The controller must outlive its queued alerts, whose callbacks
// hold it by plain pointer.
void AppController::showAlert(std::shared_ptr<UIAlertViewBlock> alert) {
    m_pendingAlerts.push_back(std::move(alert));
    if (m_alertsScheduled) return;
    m_alertsScheduled = true;
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

void AppController::update(float) {
    // An alert answered at once may ask for the next one: that one waits for the next frame.
    std::vector<std::shared_ptr<UIAlertViewBlock>> alerts;
    alerts.swap(m_pendingAlerts);
    m_alertsScheduled = false;
    // List, flag and scheduling are all reset before the first show. An alert answered inside show
    // may call showAlert, which then fills an empty list and schedules anew; unscheduling after
    // the loop would cancel that and the new alert would never appear.
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    for (const auto& alert : alerts) alert->show();
}

void AppController::applicationWillResignActive() {
    CCDirector::sharedDirector()->pause();
}

void AppController::applicationDidBecomeActive() {
    CCDirector::sharedDirector()->resume();
}

void AppController::applicationDidEnterBackground() {
    if (CCApplication* application = CCApplication::sharedApplication())
        application->applicationDidEnterBackground();
}

void AppController::applicationWillEnterForeground() {
    if (CCApplication* application = CCApplication::sharedApplication())
        application->applicationWillEnterForeground();
}

void AppController::applicationDidReceiveMemoryWarning() {
    CCDirector::sharedDirector()->purgeCachedData();
}

void AppController::applicationDidReceiveLocalNotification(const std::string& key, bool active) {
    if (!active) return;
    if (CCApplication* application = CCApplication::sharedApplication())
        application->cancelLocalNotification(key.c_str());
}

void AppController::didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) {
    CCApplication* application = CCApplication::sharedApplication();
    if (!application) return;
    // Without an application or a delegate the token is dropped; it is not kept for later.
    if (CCRemoteNotificationDelegate* delegate = application->getRemoteNotificationDelegate())
        delegate->didRegisterForRemoteNotifications(token);
}
