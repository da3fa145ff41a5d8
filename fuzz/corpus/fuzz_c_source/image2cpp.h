// 'arrow', 16x4px
const unsigned char epd_bitmap_arrow[] PROGMEM = {0x08, 0x00, 0xfe, 0x02, 0x08, 0x00, 0x00, 0x02};
// The table holds a pointer to the array's 8 bytes.
const unsigned char* epd_bitmap_allArray[1] = {epd_bitmap_arrow};
