#pragma once

// The percentage of value against whole that a bar takes: 0 when whole is 0 or less (or the
// quotient is not a number), kept within 0 to 100.
float percentOf(float value, float whole);
