#include "base/sesion.h"

#include <QTest>

#include <memory>

// The program's session: the one the code reaches is the innermost that still lives, whatever order
// the sessions end in.
class TestSesion : public QObject
{
    Q_OBJECT

private slots:
    void laUltimaAbiertaEsLaActualHastaQueTermina();
    void unaSesionQueTerminaAntesSaleDeLaCadena();
};

void TestSesion::laUltimaAbiertaEsLaActualHastaQueTermina()
{
    QCOMPARE(Sesion::abierta(), nullptr);
    Sesion programa;
    programa.establecerRutaBD(QStringLiteral("/datos/"));
    QCOMPARE(&Sesion::actual(), &programa);
    {
        Sesion prueba;
        QCOMPARE(&Sesion::actual(), &prueba);
        QCOMPARE(prueba.rutaBD(), QString());
    }
    QCOMPARE(&Sesion::actual(), &programa);
    QCOMPARE(Sesion::actual().ficheroBaseDatos(), QStringLiteral("/datos/Usuarios.qst"));
}

void TestSesion::unaSesionQueTerminaAntesSaleDeLaCadena()
{
    auto primera = std::make_unique<Sesion>();
    auto segunda = std::make_unique<Sesion>();
    auto tercera = std::make_unique<Sesion>();
    segunda.reset();
    QCOMPARE(&Sesion::actual(), tercera.get());
    tercera.reset();
    QCOMPARE(&Sesion::actual(), primera.get());
    primera.reset();
    QCOMPARE(Sesion::abierta(), nullptr);
}

QTEST_GUILESS_MAIN(TestSesion)
#include "tst_sesion.moc"
