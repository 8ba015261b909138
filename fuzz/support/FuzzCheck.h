#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every harness shares: the input as text, and a property check that fails the run.

namespace fb::fuzz {

/** The input as UTF-8 text; bytes that are not UTF-8 become replacement characters. */
inline QString text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

/** The input cut at line feeds into exactly `count` fields, the last taking the rest. */
inline QStringList fields(const QString& input, int count)
{
    QStringList out;
    qsizetype from = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype lf = input.indexOf(u'\n', from);
        if (lf < 0) {
            out.append(input.mid(from));
            from = input.size();
            continue;
        }
        out.append(input.mid(from, lf - from));
        from = lf + 1;
    }
    out.append(input.mid(from));
    return out;
}

[[noreturn]] inline void fail(const char* property, const QString& detail)
{
    std::fprintf(stderr, "==fuzz== property broken: %s\n%s\n", property, qUtf8Printable(detail));
    std::abort();
}

} // namespace fb::fuzz

/** Aborts, so that libFuzzer keeps the input, when `holds` is false; `detail` only then. */
#define FUZZ_CHECK(holds, detail)                                                                  \
    do {                                                                                           \
        if (!(holds))                                                                              \
            ::fb::fuzz::fail(#holds, (detail));                                                    \
    } while (false)
