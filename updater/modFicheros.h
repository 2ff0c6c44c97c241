#pragma once

#include "platform/core/error.h"

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <filesystem>

// The file work of a run: copies and installs that replace a file at once, and the record that puts
// the installation's files back as they were when a run fails after it has begun to change them.
namespace modFicheros {

std::filesystem::path rutaDelSistema(const QString& ruta);

// A file the system would not read or write; a full disk and a folder that refuses writes keep
// their own numbers (the system's error number is still that of the failed call).
platform::Error errorDeFichero(const QString& ruta, const QString& descripcion);

// The name itself when it is free; otherwise the first free one with "_2", "_3", ... before its
// extension. A copy of the old version left by an earlier run is never overwritten: it may be the
// only one there is.
QString nombreLibre(const QString& ruta);

// Puts what was written to fichero on disk.
void ponerEnDisco(QFileDevice& fichero);

// Copies origen over destino through a temporary file beside it that is renamed into place, so
// that destino is at every moment either the old file or the whole new one, and a program still
// running from the old file keeps it. The copy is executable when the source or the replaced file was.
void copiar(const QString& origen, const QString& destino);

// Puts the checked copy in place of destino by renaming it there, so that destino is at every
// moment either the old file or the whole new one, and a program still running from the old file
// keeps it. The file is executable when the set's file or the replaced one was. A destination on
// another file system gets a copy of the checked copy instead (which nobody else can have changed).
void instalar(const QString& copia, QFileDevice::Permissions permisos, const QString& destino);

// Creates one folder level; its parent must exist.
void crearCarpeta(const QString& ruta);

void exigirCarpeta(const QString& ruta);

// What a run has changed among the installation's files, newest last, so that a run that fails
// puts them back: each replaced file is kept, untouched, in the run's private folder (a second name
// for the same file where the file system allows it, which takes no room; a copy otherwise).
class Reposicion
{
public:
    // carpetaPrivada: the run's own folder inside the installation, removed when the run ends.
    explicit Reposicion(QString carpetaPrivada);

    // Keeps destino as it is now, or notes that there is no file there, before the run installs a
    // file in its place. Throws when it cannot be kept; nothing has been changed then.
    void guardar(const QString& destino);
    // A folder the run created.
    void carpetaCreada(const QString& carpeta);
    // A copy the run made of the old version (in "Logs"): of no use once everything is put back.
    void copiaHecha(const QString& copia);

    // Puts every kept file back in its place, removes the files the run added and the folders it
    // created (when empty) and, when everything is back, the copies it made. True when every file
    // is back as it was.
    bool reponer() noexcept;

private:
    struct Guardado
    {
        QString destino;
        // Empty: there was no file at destino.
        QString anterior;
    };
    QString m_carpetaPrivada;
    QList<Guardado> m_guardados;
    QStringList m_carpetas;
    QStringList m_copias;
};

} // namespace modFicheros
