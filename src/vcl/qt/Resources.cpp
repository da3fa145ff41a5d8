// Implements vcl/shared/Resources.h on Qt's resource system: the program's
// resources stand under ":/forms/". A name that is already a path (from
// "/" or ":/") is read as it is, so tests can pass files of their own.
#include "vcl/shared/Resources.h"

#include <QByteArray>
#include <QFile>

#include "vcl/SysUtils.h"

namespace vcl {

std::vector<std::uint8_t> ResourceBytes(const std::string& name) {
    const bool path = !name.empty() && (name.front() == '/' || name.front() == ':');
    QFile file(QString::fromStdString(path ? name : ":/forms/" + name));
    if (name.empty() || !file.open(QIODevice::ReadOnly)) {
        throw EFOpenError("Cannot open resource " + name);
    }
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace vcl
