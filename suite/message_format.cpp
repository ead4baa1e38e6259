/*
 * Builds a message by walking the format once, copying plain text and filling placeholders with
 * the arguments in order. ReadConversion parses a placeholder without consuming an argument; the
 * main loop then takes the text, character or number path, and all three finish in Padded for the
 * width. A "%%" or an unrecognised placeholder uses up no argument. MessageArg holds its text as a
 * view, so the string behind it must outlive the formatting.
 */
#include "suite/message_format.h"

#include "platform/ascii_chars.h"
#include "ui/text_buffer.h"

namespace suite {
namespace {

// One placeholder as written: %[-][0][width][.precision][l|h]type.
struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  std::size_t width = 0;
  std::optional<std::size_t> precision;
  char type = 0;
  std::size_t length = 0;  // characters from the '%' to the type, both included
};

// Returns nullopt for an unknown type or a format that ends too early, such as "%5"; percent is
// the index of the '%'.
std::optional<Conversion> ReadConversion(std::string_view format, std::size_t percent) {
  Conversion conversion;
  std::size_t at = percent + 1;
  // Flags may repeat and come in either order. Zeros are eaten here, so "%08d" gives zeroPad and
  // width 8.
  for (; at < format.size(); ++at) {
    if (format[at] == '-') {
      conversion.leftAlign = true;
    } else if (format[at] == '0') {
      conversion.zeroPad = true;
    } else {
      break;
    }
  }
  const auto readNumber = [&] {
    std::size_t value = 0;
    while (at < format.size() && platform::ascii::IsDigit(format[at])) {
      value = value * 10 + static_cast<std::size_t>(format[at++] - '0');
    }
    // No digits give 0, so the "." of "%.s" sets a precision of 0 and the text comes out empty.
    return value;
  };
  conversion.width = readNumber();
  if (at < format.size() && format[at] == '.') {
    ++at;
    conversion.precision = readNumber();
  }
  if (at < format.size() && (format[at] == 'l' || format[at] == 'h')) ++at;
  if (at >= format.size()) return std::nullopt;
  conversion.type = format[at];
  conversion.length = at - percent + 1;
  switch (conversion.type) {
    case 's': case 'c': case 'd': case 'i': case 'u': case 'x': case 'X':
      return conversion;
    default:
      return std::nullopt;
  }
}

std::string Digits(uint64_t value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value != 0);
  return out;
}

// The text of one number: sign, zeros up to the precision, digits.
std::string NumberText(const Conversion& conversion, int64_t raw, bool& negative) {
  negative = false;
  std::string digits;
  if (conversion.type == 'd' || conversion.type == 'i') {
    // The number is cut to its low 32 bits first. Negating in 64 bits then keeps -2147483648
    // right, as its magnitude does not fit in int32_t.
    const auto value = static_cast<int32_t>(raw);
    negative = value < 0;
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(int64_t{value})
                                        : static_cast<uint64_t>(value);
    digits = Digits(magnitude, 10, false);
  } else {
    const auto value = static_cast<uint32_t>(raw);
    digits = Digits(value, conversion.type == 'u' ? 10 : 16, conversion.type == 'X');
  }
  if (conversion.precision && digits.size() < *conversion.precision) {
    digits.insert(0, *conversion.precision - digits.size(), '0');
  }
  return digits;
}

// Pads body to the conversion's width: zeros after the sign for a number with the
// 0 flag, blanks otherwise, on the right with the - flag.
std::string Padded(const Conversion& conversion, std::string body, bool negative, bool number) {
  // The sign counts towards the width: -42 with "%06d" shows 3 characters, so 3 zeros go before
  // the digits and then the '-', giving "-00042".
  const std::size_t shown = body.size() + (negative ? 1 : 0);
  const std::size_t pad = conversion.width > shown ? conversion.width - shown : 0;
  if (number && conversion.zeroPad && !conversion.leftAlign) body.insert(0, pad, '0');
  if (negative) body.insert(body.begin(), '-');
  if (conversion.leftAlign) return body + std::string(pad, ' ');
  if (number && conversion.zeroPad) return body;
  return std::string(pad, ' ') + body;
}

}  // namespace

std::string MessageArg::Text() const {
  switch (kind_) {
    case Kind::kText:
      return std::string(text_);
    case Kind::kChar:
      return std::string(1, static_cast<char>(number_));
    case Kind::kNumber:
      return std::to_string(number_);
  }
  return {};
}

std::string FormatMessageText(std::string_view format, std::span<const MessageArg> args,
                              std::size_t valueLimit) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      out.push_back(format[i]);
      continue;
    }
    if (format[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    const std::optional<Conversion> conversion = ReadConversion(format, i);
    if (!conversion) {
      // Only the '%' is copied here; the next passes copy the rest as plain text, so "%q" stays
      // "%q".
      out.push_back('%');
      continue;
    }
    // The loop's own ++i steps over the type character, hence the - 1.
    i += conversion->length - 1;
    // A placeholder without an argument stays empty rather than reading
    // past the arguments.
    if (next == args.end()) continue;
    const MessageArg& arg = *next++;
    if (conversion->type == 's') {
      std::string text = arg.Text();
      // Both cuts come before the padding, so "%-5.2s" with "abc" gives "ab" and three blanks.
      if (conversion->precision && text.size() > *conversion->precision) text.resize(*conversion->precision);
      if (text.size() > valueLimit) text = ui::LimitText(text, valueLimit + 1);
      out += Padded(*conversion, std::move(text), false, false);
    } else if (conversion->type == 'c') {
      const char c = static_cast<char>(arg.Number());
      // Leaves the whole loop, dropping the rest of the format. A text argument also ends the
      // message here, since its Number() is 0.
      if (c == '\0') break;
      out += Padded(*conversion, std::string(1, c), false, false);
    } else {
      // With a precision the 0 flag is ignored, as in printf.
      Conversion number = *conversion;
      if (number.precision) number.zeroPad = false;
      bool negative = false;
      std::string digits = NumberText(number, arg.Number(), negative);
      out += Padded(number, std::move(digits), negative, true);
    }
  }
  return out;
}

}  // namespace suite
