#include "foundation/text/MxFormat.h"

#include <vector>

QString MxFormat(const QString& format, std::initializer_list<QVariant> args)
{
    const std::vector<QVariant> values(args);
    std::size_t next = 0;
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar kind = format.at(i + 1);
        if (kind == u'%') {
            out += u'%';
            ++i;
        } else if ((kind == u's' || kind == u'd') && next < values.size()) {
            const QVariant& v = values[next++];
            out += kind == u'd' ? QString::number(v.toLongLong()) : v.toString();
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
