/* timed: 3 images of 12 x 8 pixels, 12 bytes each, pages-lsb.
 * 1 page of 8 rows from the top, 12 bytes each, a byte a column from the left.
 * Row k of a page is bit k of its byte (least significant bit on top).
 * A set bit is black.
 */
#ifndef TIMED_H
#define TIMED_H

#define TIMED_WIDTH 12
#define TIMED_HEIGHT 8
#define TIMED_PAGES 1

/* timed_0: 12 x 8, pages-lsb, 12 bytes
 * ............
 * ............
 * ............
 * ............
 * ............
 * ............
 * ............
 * ............
 */
static const unsigned char timed_0[12] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

/* timed_1: 12 x 8, pages-lsb, 12 bytes
 * ............
 * ............
 * ..####......
 * ..####......
 * ..####......
 * ..####......
 * ............
 * ............
 */
static const unsigned char timed_1[12] = {
    0x00, 0x00, 0x3c, 0x3c, 0x3c, 0x3c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

/* timed_2: 12 x 8, pages-lsb, 12 bytes
 * ............
 * ............
 * ............
 * ......####..
 * ......####..
 * ......####..
 * ......####..
 * ............
 */
static const unsigned char timed_2[12] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x78, 0x78, 0x78, 0x00, 0x00,
};

static const unsigned char *const timed_images[3] = {
    timed_0,
    timed_1,
    timed_2,
};

/* timed_durations: the time each image is shown, in milliseconds */
static const unsigned short timed_durations[3] = {
    100, 100, 100,
};
static const unsigned int timed_count = 3;

#endif
