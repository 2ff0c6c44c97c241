#include "base/errorCableado.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/a1_b2/integracion.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
#include "impresos/a4_a5/integracion.h"
#include "impresos/certificates/integracion.h"
#include "impresos/common/integracion.h"
#include "impresos/fees/integracion.h"
#include "shell/frmMenu.h"
#include "tests/support/listasRegistradas.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// A form folder's wiring and the windows it registers.
struct Carpeta
{
    const char* nombre;
    void (*integrar)(MenuPrincipal&);
    QStringList ventanas;
};

const std::array<Carpeta, 6>& carpetas()
{
    static const std::array<Carpeta, 6> todas {{
        {"A2", &integrarImpresoA2, {u"frmDatosImpreso_A2"_s}},
        {"A3", &integrarImpresoA3, {u"frmDatosImpreso_A3"_s}},
        {"A1 and B2", &integrarImpresosA1B2, {u"frmDatosImpreso_A1"_s, u"frmDatosImpreso_B2"_s}},
        {"A4 and A5", &integrarImpresosA4A5, {u"frmDatosImpreso_A4"_s, u"frmDatosImpreso_A5"_s}},
        {"fees",
         &integrarImpresosHonorarios,
         {u"frmDatosImpreso_B1_B3_B4"_s, u"frmDatosImpreso_B4"_s, u"frmDatosImpreso_B4_Propio"_s}},
        {"certificates",
         &integrarCertificados,
         {u"frmDatosImpreso_Certificado"_s, u"frmDatosImpreso_CSS"_s, u"frmDatosImpreso_CertificadoFinObra"_s,
          u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s, u"frmSeleccionarTipoCertificado"_s}},
    }};
    return todas;
}

// When the impreso catalogue is wired beside the form folder, if at all.
enum class Catalogo { Antes, Despues, Nunca };

} // namespace

Q_DECLARE_METATYPE(Catalogo)

// Every impreso window prints through what the session's report of each code reads, which the
// catalogue's wiring provides. A program wired with a form folder but without the catalogue stops
// when its wiring ends, naming what is missing, instead of printing from an empty registry; and the
// windows that would print so are never made.
class TestCableadoImpresos : public QObject
{
    Q_OBJECT

private slots:
    void registroDeInformes_data();
    void registroDeInformes();
};

void TestCableadoImpresos::registroDeInformes_data()
{
    QTest::addColumn<int>("carpeta");
    QTest::addColumn<Catalogo>("catalogo");
    for (int indice = 0; indice < int(carpetas().size()); ++indice) {
        const char* nombre = carpetas().at(std::size_t(indice)).nombre;
        QTest::addRow("%s, catalogue wired first", nombre) << indice << Catalogo::Antes;
        QTest::addRow("%s, catalogue wired after it", nombre) << indice << Catalogo::Despues;
        QTest::addRow("%s, no catalogue", nombre) << indice << Catalogo::Nunca;
    }
}

void TestCableadoImpresos::registroDeInformes()
{
    QFETCH(int, carpeta);
    QFETCH(Catalogo, catalogo);
    const Carpeta& formularios = carpetas().at(std::size_t(carpeta));

    const QTemporaryDir programa;
    Sesion sesion(programa.path());
    frmMenu menu(sesion);
    // The impresos register their lists into those the lists' wiring provides.
    testsupport::proveerListas(sesion.partes());
    if (catalogo == Catalogo::Antes)
        integrarImpresos(menu);
    formularios.integrar(menu);
    if (catalogo == Catalogo::Despues)
        integrarImpresos(menu);

    if (catalogo != Catalogo::Nunca) {
        sesion.partes().comprobar();
        for (const QString& ventana : formularios.ventanas)
            QVERIFY2(sesion.registros().ventanas.crear(ventana, sesion), qPrintable(ventana));
        return;
    }
    try {
        sesion.partes().comprobar();
        QFAIL("The wiring was accepted without the impreso catalogue");
    } catch (const ErrorCableado& error) {
        const QString mensaje = QString::fromStdString(error.what());
        QVERIFY2(mensaje.endsWith(u": registroImpresos"_s), qPrintable(mensaje));
    }
    for (const QString& ventana : formularios.ventanas)
        QVERIFY_THROWS_EXCEPTION(ErrorCableado, sesion.registros().ventanas.crear(ventana, sesion));
}

QTEST_MAIN(TestCableadoImpresos)
#include "tst_cableadoImpresos.moc"
