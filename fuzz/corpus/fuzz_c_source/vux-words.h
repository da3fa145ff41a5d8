/* logo: 16 x 8 pixels, 16 bytes, pages-lsb.
 * 1 page of 8 rows from the top, 16 bytes each, a byte a column from the left.
 * Row k of a page is bit k of its byte (least significant bit on top).
 * A set bit is black.
 * The bytes are held in 16-bit words, 2 bytes each, the first of them the most
 * significant; the last word is filled up with white bytes.
 * Each image is followed by its mask in the same layout: a set bit where the
 * picture is drawn, a clear bit where it is transparent.
 */
#ifndef LOGO_H
#define LOGO_H

#include <stdint.h>

#define LOGO_WIDTH 16
#define LOGO_HEIGHT 8
#define LOGO_PAGES 1

/* logo: 16 x 8, pages-lsb, 16 bytes, 16-bit words, big-endian
 * ###.....###.####
 * ###.##..###.####
 * ###########.####
 * ################
 * ###########.####
 * ###########.####
 * ###.#######.####
 * ###.#######.####
 */
static const uint16_t logo[8] = {
    0xffff, 0xff3c, 0xfefe, 0xfcfc, 0xffff, 0xff08, 0xffff, 0xffff,
};

/* logo_mask: mask of logo, 16 x 8, pages-lsb, 16 bytes, 16-bit words, big-endian
 * ################
 * ################
 * ################
 * ################
 * ################
 * ################
 * ################
 * ################
 */
static const uint16_t logo_mask[8] = {
    0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff,
};

#endif
