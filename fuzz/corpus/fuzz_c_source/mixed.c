/*
 * Sets a 2 x 8 byte array among a function, macros and a string holding braces.
 */
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#endif
static int f(int a) { return a * 2; }
const uint8_t film[2][8] = { { 0b1, 02, 3u, 0x4UL, 5, 6, 7, 8 }, { -1, 0, 0, 0, 0, 0, 0, 0 } };
#define LOGO_WIDTH 8
#define LOGO_HEIGHT 8
#define LOGO_PAGES 1
const char *s = "{ \" }";
#ifdef __cplusplus
}
#endif
