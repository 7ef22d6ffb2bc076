#pragma once

// Lets the lottery store open the three lotteries and the dice's refresh confirmation.
void installLotteryScreens();
