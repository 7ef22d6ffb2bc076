#pragma once

// Lets the lottery store open the dice lottery and its refresh confirmation.
void installLotteryScreens();
