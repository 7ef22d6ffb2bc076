#pragma once

// The percentage of a process done when `remaining` of `total` seconds are left:
// (1 - remaining / total) x 100. A total of 0 or less is a process with nothing to wait for,
// a full bar; no division by zero reaches a bar.
float progressPercent(float remaining, float total);
