const uint8_t a[] = {1, 2,
 /* open