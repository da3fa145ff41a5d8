/* pal1: 9 x 12 pixels, 32 bytes, pages-lsb.
 * 2 pages of 8 rows from the top, 16 bytes each, a byte a column from the
 * left.
 * Row k of a page is bit k of its byte (least significant bit on top).
 * The last page holds 4 rows; its bits for the 4 rows below are 0.
 * The 12 x 9 picture is rotated 90 degrees clockwise before packing, into the
 * 9 x 12 image described here.
 * Its 9 columns are followed by 7 white columns, to whole tiles of 8 columns.
 * A set bit is black.
 */
#ifndef PAL1_H
#define PAL1_H

#include <stdint.h>
#ifdef __AVR__
#include <avr/pgmspace.h>
#endif
#ifndef PROGMEM
#define PROGMEM
#endif

#define PAL1_WIDTH 9
#define PAL1_HEIGHT 12
#define PAL1_PAGES 2

/* pal1: 9 x 12, pages-lsb, rotated 90, tiles of 8 columns, 32 bytes
 * ..######.
 * ..######.
 * ...###...
 * ..#####..
 * ..#####..
 * ..####...
 * ..######.
 * ..######.
 * .....#...
 * ..######.
 * ..######.
 * ..######.
 */
static const uint8_t pal1[32] PROGMEM = {
    0x00, 0x00, 0xfb, 0xff, 0xff, 0xff, 0xdb, 0xc3, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x0e, 0x0e, 0x0e, 0x0f, 0x0e, 0x0e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

#endif
