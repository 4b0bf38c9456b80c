#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// A list of equally sized pictures, reached by index.
class TMxImageList
{
public:
    TMxImageList(QSize size, int count);
    QSize Size() const { return FSize; }
    int Count() const { return static_cast<int>(FImages.size()); }
    // Null for an index outside the list.
    QPixmap Image(int index) const;
    void SetImage(int index, const QPixmap& image);
    void Add(const QPixmap& image) { FImages.push_back(image); }
    void Clear() { FImages.clear(); }

private:
    QSize FSize;
    std::vector<QPixmap> FImages;
};

// The program's shared pictures: four image lists by index and the named
// bitmaps, read from the folder "images" of the program folder by its
// manifest "images.txt". Every index the manifest does not name shows the
// list's placeholder; a picture that is missing or of the wrong size stays
// empty and is named in LoadErrors.
class TDataModuleImages
{
public:
    explicit TDataModuleImages(const QString& folder = DefaultFolder());
    static QString DefaultFolder();

    TMxImageList ImageListMain{QSize(16, 16), 158};
    TMxImageList ImageListPrint{QSize(32, 32), 5};
    TMxImageList ImageListCheckStates{QSize(13, 13), 0};
    TMxImageList ImageListInfoIcon{QSize(9, 13), 26};

    // "Marker", "WANTPRINT", "WANTNOTPRINT", "FOLDER32", "FOLDER16",
    // "DXBARSEARCHCOMBO"; a null image for another name.
    QImage Bitmap(const QString& name) const { return FBitmaps.value(name); }
    QStringList BitmapNames() const { return FBitmaps.keys(); }
    const QStringList& LoadErrors() const { return FLoadErrors; }

private:
    void Load(const QString& folder);

    QHash<QString, QImage> FBitmaps;
    QStringList FLoadErrors;
};

// The program's instance, made by InitControlsUi; null before.
TDataModuleImages* DataModuleImages();
void CreateDataModuleImages();
void FreeDataModuleImages();
