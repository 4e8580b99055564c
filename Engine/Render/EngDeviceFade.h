// Helpers of the device's context half, open for tests.
#pragma once

// The half-second fade: k runs from 1 towards 0 (to black) or from 0
// towards 1, by twice the seconds the program clock advanced per step;
// set_scale receives each k before the clock is read again.
void EngDeviceFadeLoop(char to_black, void (*set_scale)(float k, void* context), void* context);
