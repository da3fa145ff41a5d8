/* walk: 3 images of 12 x 8 pixels, 12 bytes each, pages-lsb, compressed with
 * delta: 9 bytes of data for 36 bytes plain.
 * 1 page of 8 rows from the top, 12 bytes each, a byte a column from the left.
 * Row k of a page is bit k of its byte (least significant bit on top).
 * A set bit is black.
 * walk_decode(index, out) writes image index into out, 12 bytes (WALK_BYTES),
 * decompressed.
 */
#ifndef WALK_H
#define WALK_H

#define WALK_WIDTH 12
#define WALK_HEIGHT 8
#define WALK_PAGES 1

#define WALK_BYTES 12

/* walk_data: 3 images compressed with delta, 12 x 8, pages-lsb, 9 bytes
 */
static const unsigned char walk_data[9] = {
    0x00, 0x00, 0x01, 0x82, 0x3c, 0x00, 0x05, 0x82, 0x78,
};

/* walk_offsets: where each image of walk_data starts, and the end of the last */
static const unsigned short walk_offsets[4] = {
    0, 1, 5, 9,
};

/* walk_durations: the time each image is shown, in milliseconds */
static const unsigned short walk_durations[3] = {
    100, 100, 100,
};
static const unsigned int walk_count = 3;

/* Writes image index (0 to 2), decompressed, into out: 12 bytes, those the
 * plain header's array of the image holds. Any image may be asked for in any
 * order; an index past the last writes nothing.
 */
static inline void walk_decode(unsigned index, unsigned char *out)
{
    unsigned first = index;
    unsigned short at;
    unsigned short end;
    unsigned int pos;
    unsigned int n;
    unsigned char c;
    unsigned char value;

    if (index >= 3u) {
        return;
    }
    /* Back to the key image this one is drawn from. */
    while (first > 0 && walk_data[walk_offsets[first]] != 0) {
        --first;
    }
    for (pos = 0; pos < 12u; ++pos) {
        out[pos] = 0;
    }
    for (; first <= index; ++first) {
        at = (unsigned short)(walk_offsets[first] + 1);
        end = walk_offsets[first + 1];
        pos = 0;
        while (at < end) {
            c = walk_data[at];
            ++at;
            if (c < 0x80) { /* skip c + 1 bytes */
                pos += (unsigned int)c + 1;
            } else if (c < 0xC0) { /* c - 0x80 + 2 bytes of one value */
                n = (unsigned int)c - 0x80 + 2;
                value = walk_data[at];
                ++at;
                while (n-- > 0) {
                    out[pos++] = value;
                }
            } else { /* c - 0xC0 + 1 literal bytes */
                n = (unsigned int)c - 0xC0 + 1;
                while (n-- > 0) {
                    out[pos++] = walk_data[at];
                    ++at;
                }
            }
        }
    }
}

#endif
