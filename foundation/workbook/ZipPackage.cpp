/*
 * Converts between the bytes of a ZIP archive and its named entries, entirely in memory through
 * libzip. Reading inflates each named entry into a map under a limit on the total size and reports
 * failures as text. Writing packs a list of entries in order and signals failure only by an empty
 * result. Both directions depend on libzip's ownership rules: an archive takes over its source
 * once opened, and a failed call leaves the source to the caller.
 */
#include "foundation/workbook/ZipPackage.h"

#include <zip.h>

#include <memory>

namespace {

// Copies the text, which belongs to the error object, so call it before zip_error_fini.
QString ZipErrorText(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Discarding releases the archive without writing anything back, which suits one opened only for
// reading.
struct TZipCloser
{
    void operator()(zip_t* z) const { zip_discard(z); }
};

struct TZipFileCloser
{
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

// On failure returns false with the map empty and the reason in error. If a name occurs twice, the
// later entry replaces the earlier.
bool ReadZipEntries(const QByteArray& bytes, qint64 maxInflated, std::map<QString, QByteArray>& entries,
                    QString& error)
{
    entries.clear();
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 means libzip neither copies nor frees the buffer, so bytes must stay alive while the
    // archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &zerr);
    if (!source) {
        error = ZipErrorText(&zerr);
        zip_error_fini(&zerr);
        return false;
    }
    std::unique_ptr<zip_t, TZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    if (!archive) {
        zip_source_free(source);
        error = ZipErrorText(&zerr);
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) continue;
        // Declared after the archive, so it is closed before the archive is discarded.
        std::unique_ptr<zip_file_t, TZipFileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file) {
            error = QString::fromUtf8(zip_strerror(archive.get()));
            entries.clear();
            return false;
        }
        QByteArray data;
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0) {
                error = QString::fromUtf8(zip_file_strerror(file.get()));
                entries.clear();
                return false;
            }
            if (n == 0) break;
            // Counts bytes actually inflated, over all entries, and checks before storing them.
            // With a limit of 1048576, sixteen full buffers of 65536 still fit and one byte more
            // fails.
            total += n;
            if (total > maxInflated) {
                error = QStringLiteral("The workbook inflates to more than %1 MiB.").arg(maxInflated / 1048576);
                entries.clear();
                return false;
            }
            data.append(buffer, qsizetype(n));
        }
        entries[QString::fromUtf8(name)] = std::move(data);
    }
    return true;
}

QByteArray WriteZipEntries(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!target) return {};
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
    zip_error_fini(&zerr);
    if (!archive) {
        zip_source_free(target);
        return {};
    }
    // The archive closes the source it was opened on; the bytes are read from it afterwards.
    zip_source_keep(target);
    bool ok = true;
    for (const auto& [name, data] : entries) {
        // The data is not copied; it is read only in zip_close, so the entries must live until
        // then.
        zip_source_t* part = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const QByteArray utf8 = name.toUtf8();
        const zip_int64_t index = part ? zip_file_add(archive, utf8.constData(), part, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (part) zip_source_free(part);
            ok = false;
            break;
        }
        // The fastest deflate: the parts are repetitive XML, and a larger level gains little on them.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    // A failed zip_close leaves the archive open, so it is discarded here; the extra reference to
    // the target is then released separately.
    if (!ok || zip_close(archive) < 0) {
        zip_discard(archive);
        zip_source_free(target);
        return {};
    }
    QByteArray out;
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(qsizetype(size));
            // A short read gives an empty result rather than a truncated archive.
            if (zip_source_read(target, out.data(), zip_uint64_t(size)) != size) out.clear();
        }
        zip_source_close(target);
    }
    zip_source_free(target);
    return out;
}
