#pragma once

struct ExchangeRequest;

// The shortage box of a request under the UI root: the meat box for meat (type 2), the exchange
// box for any other type. Start-up gives it to ExchangeWaiter as the box it opens.
void openExchangeBox(const ExchangeRequest& request);
