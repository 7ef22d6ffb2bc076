#pragma once

class CCNode;
class ScoreRanking;

// Asks for the contest ranking and opens the score ranking board under the parent at z-order 2
// (the one open there, else a new one read with the board's classes), shown with the ordinary
// dim. Null when its layout cannot be read (logged).
ScoreRanking* openScoreRanking(CCNode* parent);
