#include "tests/contracts/tst_contratos.h"
#include "tests/support/fallosBaseDatos.h"
#include "tests/support/volcado.h"

#include <QFile>

#include <optional>

using namespace pruebasContratos;

namespace {

// What the user does in the contracts window while the database fails.
enum class Accion {
    // Clicks a type, which reads its documents.
    Lista,
    // Edits the selected document, which reads it and opens the document dialog on it.
    Editar,
    // Deletes the selected document, after its question.
    Borrar,
};

using Fallo = std::optional<testsupport::FalloBaseDatos>;

const QString NoLeido = QStringLiteral("No se han podido leer los datos: ");
const QString NoEliminado = QStringLiteral("No se ha eliminado nada: ");

} // namespace

Q_DECLARE_METATYPE(Accion)

void TestContratos::fallosBaseDatos_data()
{
    using testsupport::FalloBaseDatos;
    QTest::addColumn<Accion>("accion");
    // Nothing for a document another workstation deleted after the list showed it.
    QTest::addColumn<Fallo>("fallo");
    // The one message after the question, if any, and its answer.
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<Button>("respuesta");
    // The documents the list shows afterwards, and whether the document dialog opened.
    QTest::addColumn<QStringList>("filas");
    QTest::addColumn<bool>("dialogoAbierto");

    const QStringList ambos {"Uno", "Dos"};
    const QString ocupada = testsupport::causa(FalloBaseDatos::Ocupada);
    for (const auto& [fallo, nombre] : testsupport::FallosBaseDatos) {
        const bool leeBien = fallo != FalloBaseDatos::Ocupada;
        // A database held for itself reads nothing: the list says so, with "Reintentar", and
        // stays empty rather than show another type's documents; a read-only or full one reads.
        QTest::addRow("list, %s", nombre) << Accion::Lista << Fallo(fallo) << (leeBien ? QString() : NoLeido + ocupada)
                                          << Button::Cancel << (leeBien ? ambos : QStringList()) << false;
        QTest::addRow("edit, %s", nombre) << Accion::Editar << Fallo(fallo) << (leeBien ? QString() : NoLeido + ocupada)
                                          << Button::Cancel << ambos << leeBien;
        QTest::addRow("delete, %s", nombre)
            << Accion::Borrar << Fallo(fallo) << (leeBien ? NoEliminado + testsupport::causa(fallo) : NoLeido + ocupada)
            << (leeBien ? Button::Ok : Button::Cancel) << ambos << false;
    }
    QTest::newRow("list, deleted meanwhile")
        << Accion::Lista << Fallo() << QString() << Button::Ok << QStringList {"Dos"} << false;
    QTest::newRow("edit, deleted meanwhile")
        << Accion::Editar << Fallo() << NoEnBaseDatos << Button::Ok << ambos << false;
    QTest::newRow("delete, deleted meanwhile")
        << Accion::Borrar << Fallo() << NoEnBaseDatos << Button::Ok << ambos << false;
}

// The contracts window on a database that another workstation holds, that is read-only or full, or
// that no longer has the document: one plain message at most (SQLite's words in the log only),
// nothing stored or deleted, no dialog on a record that could not be read.
void TestContratos::fallosBaseDatos()
{
    QFETCH(Accion, accion);
    QFETCH(Fallo, fallo);
    QFETCH(QString, aviso);
    QFETCH(Button, respuesta);
    QFETCH(QStringList, filas);
    QFETCH(bool, dialogoAbierto);

    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("Uno.doc");
    QVERIFY(escribirFichero(ruta, "uno"));
    const qint64 uno
        = insertarContrato(*m_entorno, QStringLiteral("Uno"), QStringLiteral("1"), ruta, PlantillaNO, false);
    insertarContrato(*m_entorno, QStringLiteral("Dos"), QStringLiteral("1"), ruta, PlantillaNO, false);
    QVERIFY(abrirContratos());
    if (accion != Accion::Lista) {
        clicTipo(0);
        clicFila(0);
    }
    if (!fallo)
        m_entorno->ejecutar(QStringLiteral("DELETE FROM Contratos WHERE Clave = :Clave"),
                            {{QStringLiteral(":Clave"), uno}});
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        std::optional<testsupport::FalloProvocado> provocado;
        if (fallo)
            provocado.emplace(*fallo, m_entorno->sesion.ficheroBaseDatos());
        if (accion == Accion::Borrar)
            dialogos->expectMessage(Button::Yes, PreguntaBorrar);
        if (!aviso.isEmpty())
            dialogos->expectMessage(respuesta, aviso);
        switch (accion) {
        case Accion::Lista:
            clicTipo(0);
            break;
        case Accion::Editar:
            pulsar(contratos(), "cmd_Editar");
            break;
        case Accion::Borrar:
            pulsar(contratos(), "cmd_Borrar");
            break;
        }
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(dialogos->shown().size(), (accion == Accion::Borrar ? 1 : 0) + (aviso.isEmpty() ? 0 : 1));
    for (const platform::ui::Message& mensaje : dialogos->shown()) {
        QVERIFY2(!mensaje.text.contains(QStringLiteral("database")) && !mensaje.text.contains(QStringLiteral("Linea"))
                     && !mensaje.text.contains(QStringLiteral("frmContratos")),
                 qPrintable(mensaje.text));
    }
    if (fallo && !aviso.isEmpty())
        QVERIFY(m_entorno->log().contains(testsupport::textoDeSqlite(*fallo)));
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(columna(control<QTreeView>(contratos(), "lvw_Documentos"), 1), filas);
    QCOMPARE(dialogo() != nullptr, dialogoAbierto);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QVERIFY(QFile::exists(ruta));
}
