/* spin: 3 images of 12 x 8 pixels, 16 bytes each, rows-msb, compressed with
 * rle: 22 bytes of data for 48 bytes plain.
 * 8 rows from the top, 2 bytes each; pixel x is in byte x / 8.
 * Pixel x is bit 7 - x % 8 of its byte (leftmost pixel in the most significant
 * bit).
 * The last byte of a row holds 4 pixels; its other 4 bits are 0.
 * A set bit is black.
 * spin_decode(index, out) writes image index into out, 16 bytes (SPIN_BYTES),
 * decompressed.
 * The arrays are in PROGMEM; the decoder reads them with pgm_read_byte and
 * pgm_read_word.
 */
#ifndef SPIN_H
#define SPIN_H

#include <stdint.h>
#ifdef __AVR__
#include <avr/pgmspace.h>
#endif
#ifndef PROGMEM
#define PROGMEM
#endif

#define SPIN_WIDTH 12
#define SPIN_HEIGHT 8
#define SPIN_BYTES_PER_ROW 2

#define SPIN_BYTES 16

#ifndef pgm_read_byte
#define pgm_read_byte(address) (*(const uint8_t *)(address))
#endif
#ifndef pgm_read_word
#define pgm_read_word(address) (*(const uint16_t *)(address))
#endif
#ifndef pgm_read_dword
#define pgm_read_dword(address) (*(const uint32_t *)(address))
#endif

/* spin_data: 3 images compressed with rle, 12 x 8, rows-msb, 22 bytes
 */
static const uint8_t spin_data[22] PROGMEM = {
    0x00, 0x00, 0x03, 0xc6, 0x3c, 0x00, 0x3c, 0x00, 0x3c, 0x00, 0x3c, 0x00,
    0x05, 0xc7, 0x03, 0xc0, 0x03, 0xc0, 0x03, 0xc0, 0x03, 0xc0,
};

/* spin_offsets: where each image of spin_data starts, and the end of the last */
static const uint16_t spin_offsets[4] PROGMEM = {
    0, 1, 11, 22,
};

/* spin_durations: the time each image is shown, in milliseconds; read with pgm_read_word */
static const uint16_t spin_durations[3] PROGMEM = {
    100, 100, 100,
};
static const unsigned int spin_count = 3;

/* Writes image index (0 to 2), decompressed, into out: 16 bytes, those the
 * plain header's array of the image holds. Any image may be asked for in any
 * order; an index past the last writes nothing.
 */
static inline void spin_decode(unsigned index, unsigned char *out)
{
    unsigned first = index;
    uint16_t at;
    uint16_t end;
    unsigned int pos;
    unsigned int n;
    unsigned char c;
    unsigned char value;

    if (index >= 3u) {
        return;
    }
    /* Back to the key image this one is drawn from. */
    while (first > 0 && pgm_read_byte(&spin_data[pgm_read_word(&spin_offsets[first])]) != 0) {
        --first;
    }
    for (pos = 0; pos < 16u; ++pos) {
        out[pos] = 0;
    }
    for (; first <= index; ++first) {
        at = (uint16_t)(pgm_read_word(&spin_offsets[first]) + 1);
        end = pgm_read_word(&spin_offsets[first + 1]);
        pos = 0;
        while (at < end) {
            c = pgm_read_byte(&spin_data[at]);
            ++at;
            if (c < 0x80) { /* skip c + 1 bytes */
                pos += (unsigned int)c + 1;
            } else if (c < 0xC0) { /* c - 0x80 + 2 bytes of one value */
                n = (unsigned int)c - 0x80 + 2;
                value = pgm_read_byte(&spin_data[at]);
                ++at;
                while (n-- > 0) {
                    out[pos++] = value;
                }
            } else { /* c - 0xC0 + 1 literal bytes */
                n = (unsigned int)c - 0xC0 + 1;
                while (n-- > 0) {
                    out[pos++] = pgm_read_byte(&spin_data[at]);
                    ++at;
                }
            }
        }
    }
}

#endif
