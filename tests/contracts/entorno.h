#pragma once

#include "platform/db/row.h"
#include "tests/support/gui.h"
#include "tests/support/programa.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

class frmMenu;

// What the contract and editor tests start from: the test program, its "inicio.ini" naming its
// database and the five default templates, the shipped empty document in its "Contratos" folder,
// the shared connection pointed at the database, and the main window built the way the program
// builds it (with the contracts wired in).
class EntornoContratos
{
public:
    EntornoContratos();
    ~EntornoContratos();

    bool esValido() const { return m_valido; }
    const testsupport::TemporaryProgramFolder& programa() const { return m_programa.programa; }
    // A folder of its own for the documents the tests make, ending in "/".
    QString carpetaDocumentos() const;
    // The default template of type numero (1 to 5), as the first run writes it.
    QString plantilla(int numero) const;

    static bool escribirFichero(const QString& ruta, const QByteArray& contenido);
    static QByteArray leerFichero(const QString& ruta);

    // A row of Contratos made directly; returns its Clave.
    qint64 insertarContrato(const QString& nombre, const QString& tipo, const std::optional<QString>& ruta,
                            const std::optional<QString>& plantilla, const std::optional<bool>& esPlantilla) const;
    void ejecutar(const QString& sql, const platform::db::Params& parametros = {}) const;
    // Every row of Contratos, in the order they were stored.
    platform::db::Rows contratos() const;
    QString log() const;

    frmMenu& menu();

private:
    testsupport::ProgramaDePrueba m_programa;
    QTemporaryDir m_documentos;
    std::unique_ptr<frmMenu> m_menu;
    bool m_valido = false;
};
