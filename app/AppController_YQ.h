#pragma once
#include <string>

#include "app/AppController.h"
#include "game/foundation/AccountPlatformActionDelegate.h"

class AppController_YQ;

// How the game drives this build's platform: its login screen, its user centre and forum, and
// its purchases.
class YQAccountPlatformActionDelegate : public AccountPlatformActionDelegate {
public:
    explicit YQAccountPlatformActionDelegate(AppController_YQ* controller)
        : m_controller(controller) {}
    void login() override;
    void openUserCenter() override;
    bool openForum() override;
    void buy(int32_t productId) override;

private:
    AppController_YQ* m_controller;  // the controller outlives the delegate's use
};

// The application controller of channel 3: starts the account platform (its version-update
// check, its login and leave notices), installs the platform's delegate, and pays an order
// number through the platform, whose payment answer ends the purchase. Made with new.
class AppController_YQ : public AppController {
public:
    AppController_YQ();
    ~AppController_YQ() override;

    void initPlatform() override;
    void appVersionUpdateDidFinish(int result);
    void loginResult();
    void leavePlatform();
    void handleBillNo(const std::string& order) override;
    std::string billNoURL() const override { return m_billNoURL; }
    // The operator's order address.
    void setBillNoURL(const std::string& url) { m_billNoURL = url; }

private:
    YQAccountPlatformActionDelegate m_delegate;
    std::string m_billNoURL;
};
