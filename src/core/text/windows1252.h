#pragma once

namespace corvane {

// The character that a Windows-1252 byte stands for. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the C1 control of the same number, as web
// browsers read them; a name value then turns them into a blank like any control character.
char32_t windows1252_code_point(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when the code page has none. C1 controls have
// none: bytes 0x80 to 0x9F stand for the punctuation in that range.
int windows1252_byte(char32_t code_point);

} // namespace corvane
