/*
 * Tells whether a name is already taken by Arduino's core, avr-libc or the C library. The names
 * sit in space-separated strings, which are split once, on the first question, into a set that
 * later calls share; two of the lists are stored with suffixes as well, so one word stands for a
 * family. Names of an open-ended form, such as analog pins and interrupt vectors, are matched by
 * pattern instead. Upper and lower case count as different throughout: HIGH is taken, high is not.
 */
#include "formats/write/CLibraryNames.h"

#include <set>
#include <sstream>
#include <string_view>

namespace formats {

namespace {

// Arduino.h: macros, types, functions and the core's tables.
constexpr const char* kArduinoCore =
    "HIGH LOW INPUT OUTPUT INPUT_PULLUP INPUT_PULLDOWN OUTPUT_OPENDRAIN PI HALF_PI TWO_PI "
    "DEG_TO_RAD RAD_TO_DEG EULER SERIAL DISPLAY LSBFIRST MSBFIRST CHANGE FALLING RISING "
    "DEFAULT EXTERNAL INTERNAL INTERNAL1V1 INTERNAL2V56 INTERNAL2V56_EXTCAP NOT_A_PIN "
    "NOT_A_PORT NOT_AN_INTERRUPT NOT_ON_TIMER PA PB PC PD PE PF PG PH PJ PK PL TIMER0A "
    "TIMER0B TIMER1A TIMER1B TIMER1C TIMER2 TIMER2A TIMER2B TIMER3A TIMER3B TIMER3C "
    "TIMER4A TIMER4B TIMER4C TIMER4D TIMER5A TIMER5B TIMER5C F_CPU ARDUINO pHIGH pLOW "
    "min max abs constrain round radians degrees sq interrupts noInterrupts "
    "clockCyclesPerMicrosecond clockCyclesToMicroseconds microsecondsToClockCycles lowByte "
    "highByte bitRead bitSet bitClear bitToggle bitWrite bit word boolean byte PinStatus "
    "PinMode BitOrder pin_size_t voidFuncPtr voidFuncPtrParam yield init initVariant "
    "pinMode digitalWrite digitalRead digitalToggle analogRead analogReference analogWrite "
    "millis micros delay delayMicroseconds pulseIn pulseInLong shiftOut shiftIn "
    "attachInterrupt attachInterruptParam detachInterrupt setup loop makeWord tone noTone "
    "random randomSeed map analogInPinToBit digitalPinToPort digitalPinToBitMask "
    "digitalPinToTimer digitalPinToInterrupt portOutputRegister portInputRegister "
    "portModeRegister port_to_mode_PGM port_to_input_PGM port_to_output_PGM "
    "digital_pin_to_port_PGM digital_pin_to_bit_mask_PGM digital_pin_to_timer_PGM";

// The core's classes and their objects (WString.h, Print.h, Stream.h,
// HardwareSerial.h, WCharacter.h), and a board's pins (pins_arduino.h).
constexpr const char* kArduinoClassesAndPins =
    "String StringSumHelper F Print Printable Stream HardwareSerial Serial Serial1 Serial2 "
    "Serial3 Serial_ USBDevice serialEvent serialEventRun SERIAL_TX_BUFFER_SIZE "
    "SERIAL_RX_BUFFER_SIZE DEC HEX OCT BIN IPAddress isAlphaNumeric isAlpha isAscii "
    "isWhitespace isControl isDigit isGraph isLowerCase isPrintable isPunct isSpace "
    "isUpperCase isHexadecimalDigit toAscii toLowerCase toUpperCase NUM_DIGITAL_PINS "
    "NUM_ANALOG_INPUTS LED_BUILTIN LED_BUILTIN_RX LED_BUILTIN_TX SS MOSI MISO SCK SDA SCL "
    "PIN_SPI_SS PIN_SPI_MOSI PIN_SPI_MISO PIN_SPI_SCK PIN_WIRE_SDA PIN_WIRE_SCL "
    "analogInputToDigitalPin digitalPinHasPWM digitalPinToPCICR digitalPinToPCICRbit "
    "digitalPinToPCMSK digitalPinToPCMSKbit analogPinToChannel";

// avr/pgmspace.h and avr/interrupt.h (the string functions' _P forms are
// made from kString below).
constexpr const char* kAvrLibc =
    "PGM_P PGM_VOID_P PSTR pgm_read_byte pgm_read_word pgm_read_dword pgm_read_float "
    "pgm_read_ptr pgm_read_byte_near pgm_read_word_near pgm_read_dword_near "
    "pgm_read_float_near pgm_read_ptr_near pgm_read_byte_far pgm_read_word_far "
    "pgm_read_dword_far pgm_read_float_far pgm_read_ptr_far pgm_get_far_address "
    "prog_void prog_char prog_uchar prog_int8_t prog_uint8_t prog_int16_t prog_uint16_t "
    "prog_int32_t prog_uint32_t prog_int64_t prog_uint64_t printf_P sprintf_P snprintf_P "
    "vsprintf_P vsnprintf_P fprintf_P puts_P fputs_P scanf_P sscanf_P fscanf_P sei cli "
    "reti ISR SIGNAL EMPTY_INTERRUPT ISR_ALIAS ISR_ALIASOF ISR_BLOCK ISR_NOBLOCK ISR_NAKED "
    "ISR_FLATTEN ISR_NOICF";

// stdlib.h and stddef.h, with avr-libc's additions.
constexpr const char* kStdlib =
    "abort abs atexit at_quick_exit atof atoi atol atoll bsearch calloc div exit free "
    "getenv labs ldiv llabs lldiv malloc qsort quick_exit rand realloc srand strtod strtof "
    "strtol strtold strtoll strtoul strtoull system aligned_alloc mblen mbtowc wctomb "
    "mbstowcs wcstombs div_t ldiv_t lldiv_t size_t ptrdiff_t max_align_t offsetof NULL "
    "EXIT_FAILURE EXIT_SUCCESS MB_CUR_MAX RAND_MAX RANDOM_MAX itoa ltoa utoa ultoa dtostre "
    "dtostrf random srandom rand_r";

// string.h, with the common additions of avr-libc and of the C libraries
// of desktop systems.
constexpr const char* kString =
    "memchr memcmp memcpy memmove memset strcat strchr strcmp strcoll strcpy strcspn "
    "strerror strlen strncat strncmp strncpy strpbrk strrchr strspn strstr strtok strxfrm "
    "ffs ffsl ffsll memccpy memmem memrchr strcasecmp strcasestr strchrnul strdup strlcat "
    "strlcpy strlwr strncasecmp strndup strnlen strrev strsep strtok_r strupr stpcpy";

// math.h functions; each also has its float (f) and long double (l) form.
constexpr const char* kMathFunctions =
    "acos asin atan atan2 cos sin tan acosh asinh atanh cosh sinh tanh exp exp2 expm1 frexp "
    "ilogb ldexp log log10 log1p log2 logb modf scalbn scalbln cbrt fabs hypot pow sqrt erf "
    "erfc lgamma tgamma ceil floor nearbyint rint lrint llrint round lround llround trunc "
    "fmod remainder remquo copysign nan nextafter nexttoward fdim fmax fmin fma square";

// math.h macros and types.
constexpr const char* kMathMacros =
    "isnan isinf isfinite isnormal signbit fpclassify isgreater isgreaterequal isless "
    "islessequal islessgreater isunordered HUGE_VAL HUGE_VALF HUGE_VALL INFINITY NAN "
    "FP_INFINITE FP_NAN FP_NORMAL FP_SUBNORMAL FP_ZERO float_t double_t M_E M_LOG2E "
    "M_LOG10E M_LN2 M_LN10 M_PI M_PI_2 M_PI_4 M_1_PI M_2_PI M_2_SQRTPI M_SQRT2 M_SQRT1_2";

// ctype.h, stdio.h, and the stdint.h macros that no pattern below covers.
constexpr const char* kCtypeStdioStdint =
    "isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace "
    "isupper isxdigit tolower toupper isascii toascii FILE fpos_t EOF BUFSIZ FILENAME_MAX "
    "FOPEN_MAX L_tmpnam TMP_MAX SEEK_SET SEEK_CUR SEEK_END stdin stdout stderr remove rename "
    "tmpfile tmpnam fclose fflush fopen freopen setbuf setvbuf fprintf fscanf printf scanf "
    "snprintf sprintf sscanf vfprintf vfscanf vprintf vscanf vsnprintf vsprintf vsscanf "
    "fgetc fgets fputc fputs getc getchar gets putc putchar puts ungetc fread fwrite "
    "fgetpos fseek fsetpos ftell rewind clearerr feof ferror perror SIZE_MAX PTRDIFF_MIN "
    "PTRDIFF_MAX SIG_ATOMIC_MIN SIG_ATOMIC_MAX WCHAR_MIN WCHAR_MAX WINT_MIN WINT_MAX";

// Stores every word of list once for each suffix, with the suffix appended. A word that several
// lists hold, such as abs or round, is kept once by the set, so the lists may overlap freely.
void AddWords(std::set<std::string>& names, const char* list,
              std::initializer_list<const char*> suffixes = {""}) {
    // The pieces of a list join with nothing between them, so a piece added to one needs a space
    // at the end of the piece before it; otherwise the two words at the seam become a single name
    // and neither is recognised.
    std::istringstream words(list);
    for (std::string word; words >> word;) {
        for (const char* suffix : suffixes) {
            names.insert(word + suffix);
        }
    }
}

// Builds the set on the first call and returns the same one afterwards; the language runs the
// initialiser once even when several threads arrive together. A new list has no effect until it is
// added here, either to the plain loop or with suffixes of its own.
const std::set<std::string>& Names() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (const char* list : {kArduinoCore, kArduinoClassesAndPins, kAvrLibc, kStdlib,
                                 kMathMacros, kCtypeStdioStdint}) {
            AddWords(all, list);
        }
        // avr-libc has variants of the string functions for data in flash, so strlen also blocks
        // strlen_P and strlen_PF.
        AddWords(all, kString, {"", "_P", "_PF"});
        // sin also blocks sinf and sinl. The word round is in kArduinoCore too, but roundf and
        // roundl come only from here.
        AddWords(all, kMathFunctions, {"", "f", "l"});
        return all;
    }();
    return names;
}

// True when text has at least one character at or after from and all of those are in characters.
// The length test matters: find_first_not_of finds nothing in an empty tail, so without it a bare
// A or B would count as a library name.
bool AllOf(const std::string& text, std::size_t from, const char* characters) {
    return from < text.size() && text.find_first_not_of(characters, from) == std::string::npos;
}

// Names made by rule rather than listed: binary.h's B0 ... B11111111, the
// analog pins A0, A1, ... and PIN_A0, ..., HardwareSerial's SERIAL_8N1 and
// the like, interrupt vectors (capitals, digits and '_' before _vect, as
// TIMER1_COMPA_vect), and stdint.h's limits and constant macros (INT8_MAX,
// UINT32_C, INTMAX_MIN).
bool FollowsALibraryPattern(const std::string& text) {
    // B and one to eight binary digits, nine characters at most: B101 matches, while B, B2 and
    // B000000001 do not.
    const bool binary = text.size() <= 9 && text[0] == 'B' && AllOf(text, 1, "01");
    // The pin number has no upper limit here, as boards differ in how many analog pins they have.
    // PIN_A is five characters long, so its digits start at position 5.
    const bool analogPin = (text[0] == 'A' && AllOf(text, 1, "0123456789")) ||
                           (text.starts_with("PIN_A") && AllOf(text, 5, "0123456789"));
    // The length is tested first, so that positions 7 to 9 exist when they are read. In SERIAL_8N1
    // they hold the data bits (5 to 8), the parity (N, E or O) and the stop bits (1 or 2).
    const bool serialConfig =
        text.size() == 10 && text.starts_with("SERIAL_") && text[7] >= '5' && text[7] <= '8' &&
        std::string("NEO").find(text[8]) != std::string::npos && (text[9] == '1' || text[9] == '2');
    // Only the beginning and the end are compared, so INTRO_MAX matches as well as INT8_MAX.
    // IsUsableName refuses such a name, and IdentifierFrom puts img_ in front of it.
    const bool stdintMacro =
        (text.starts_with("INT") || text.starts_with("UINT")) &&
        (text.ends_with("_MAX") || text.ends_with("_MIN") || text.ends_with("_C"));
    const std::string_view vectorSuffix = "_vect";
    // The first character that is no capital, digit or '_' has to be the v of _vect, one place
    // after the suffix begins. For TIMER1_COMPA_vect that is 17 - 5 + 1 = 13. In my_vect the first
    // such character is at 0 instead of 3, so it does not match.
    const bool interruptVector = text.size() > vectorSuffix.size() &&
                                 text.ends_with(vectorSuffix) &&
                                 text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                                     text.size() - vectorSuffix.size() + 1;
    return binary || analogPin || serialConfig || interruptVector || stdintMacro;
}

}  // namespace

// The empty text has to be turned away before the patterns run, since they look at text[0] without
// testing the length. The set is asked first, and the patterns only for names it does not hold.
bool IsLibraryName(const std::string& text) {
    return !text.empty() && (Names().count(text) != 0 || FollowsALibraryPattern(text));
}

}  // namespace formats
