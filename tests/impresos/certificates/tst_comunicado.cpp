#include "base/procedimiento.h"
#include "impresos/certificates/datosComunicado.h"
#include "impresos/certificates/frmDatosImpreso_ComunicadoDireccionCoordinador.h"
#include "impresos/common/datosImpreso.h"
#include "impresos/common/utilidadesImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/modeloLista.h"
#include "platform/db/connection.h"
#include "platform/ui/textlimit.h"
#include "tests/impresos/certificates/entornoCertificados.h"
#include "tests/support/scripteddialogs.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::textoDe;
using testsupport::mensajesImpreso::MensajeFallo;
using testsupport::mensajesImpreso::NoHallado;
using testsupport::mensajesImpreso::Pregunta;

namespace {

const QString Ventana = u"frmDatosImpreso_ComunicadoDireccionCoordinador"_s;
const QString Formulario = u"ComunicadoDireccionCoordinador"_s;
const QString AvisoObra = u"No se han podido obtener los datos del director de Obra"_s;
const QString AvisoCoordinador = u"No se han podido obtener los datos del coordinador de Seguridad y Salud"_s;
const QString AvisoProyecto = u"No se han podido cargar los datos del proyecto asociado al impreso"_s;
const QString Fecha = u"5 de mayo de 2025"_s;

// A second technical architect, with telephone and e-mail, and a stored notice (key 7) of the
// "Nave industrial" project whose person rows were stored out of code order.
const QString Semilla = uR"(
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, Tfno_Cli, Correo_Cli)
    VALUES (10, 'Arquitecto Tecnico', 0, 'Jorge', 'Lara', '44D', '600111222', 'jorge@lara.es');
INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYCOD, PRYNOM, LUGAR, FECHA)
    VALUES (7, 2, 'Nave industrial', 'Cuenca', '5 de mayo de 2025');
INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (7, 7), (7, 1);
INSERT INTO DirectoresDeEjecucion_Impreso (Id_Impreso, Codigo_DirectorEjec) VALUES (7, 10);
INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES (7, 4, 'AT');
INSERT INTO COMUNICADO_DIRECCION_Y_COORDINADOR (PRYNOM) VALUES ('anterior');
INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('anterior');
INSERT INTO CoordinadoresSS_Tmp (COORSSNOM) VALUES ('anterior');
)"_s;

constexpr qint32 Guardado = 7;

// A person of a list as the tests write it: "K4", of the list's kind, or, for a coordinator,
// "K4:AT" with the kind's letters as stored.
PersonaComunicado personaDe(const QString& texto, TipoPersona tipoLista = TipoPersona::Arquitecto)
{
    const QStringList partes = texto.split(u':');
    const QString siglas = partes.value(1);
    return {{persona::tipoDeSiglas(siglas).value_or(tipoLista), partes.at(0).mid(1).toInt()}, QString(), siglas};
}

QList<PersonaComunicado> personas(const QStringList& textos, TipoPersona tipoLista = TipoPersona::Arquitecto)
{
    QList<PersonaComunicado> lista;
    for (const QString& texto : textos)
        lista.append(personaDe(texto, tipoLista));
    return lista;
}

} // namespace

class TestComunicado : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void imprimirNuevo_data();
    void imprimirNuevo();
    void bloqueClienteRepresentante_data();
    void bloqueClienteRepresentante();
    void personasNoHalladas_data();
    void personasNoHalladas();
    void reabrir_conAvisos();
    void abrirBorrado_avisoYVacio();
    void quitar_data();
    void quitar();
    void validacion_data();
    void validacion();
    void cierre_data();
    void cierre();
    void cierre_siGuardaTodo_data();
    void cierre_siGuardaTodo();
    void fallo_dejaTodoComoEstaba_data();
    void fallo_dejaTodoComoEstaba();
    void altaFallida_sigueSiendoAlta_data();
    void altaFallida_sigueSiendoAlta();
    void borradoEntretanto_avisaEImprime();
    void borrarDesdeLaLista();
    void enBlancoDesdeLaLista();

private:
    frmDatosImpreso_ComunicadoDireccionCoordinador* nueva();
    frmDatosImpreso_ComunicadoDireccionCoordinador* guardada();
    void elegirProyecto(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, const QString& clave);
    void anadir(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, const QString& persona);
    void quitarFila(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, int fila);
    // The column of every row of a table in the order the rows were written, Null as "<Null>".
    QStringList columna(const QString& tabla, const QString& nombre, const QString& donde = {}) const;
    // Every stored table of the notice and every print table, as text: what a failure must leave.
    QString estadoTablas() const;
    static QStringList filasLista(const QTreeView* lista);

    std::unique_ptr<EntornoCertificados> m_entorno;
};

void TestComunicado::init()
{
    m_entorno = std::make_unique<EntornoCertificados>();
    m_entorno->ejecutar(Semilla);
}

void TestComunicado::cleanup()
{
    m_entorno.reset();
}

frmDatosImpreso_ComunicadoDireccionCoordinador* TestComunicado::nueva()
{
    return qobject_cast<frmDatosImpreso_ComunicadoDireccionCoordinador*>(m_entorno->abrir(Formulario));
}

frmDatosImpreso_ComunicadoDireccionCoordinador* TestComunicado::guardada()
{
    return qobject_cast<frmDatosImpreso_ComunicadoDireccionCoordinador*>(m_entorno->abrir(Formulario, Guardado));
}

void TestComunicado::elegirProyecto(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, const QString& clave)
{
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->elegir(clave));
}

void TestComunicado::anadir(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, const QString& texto)
{
    const PersonaComunicado elegida = personaDe(texto);
    QTest::mouseClick(ventana->img_BuscarLista.at(std::size_t(indice - 1)), Qt::LeftButton);
    if (indice == 3) {
        // The coordinator-type dialog opens the pick list of the kind chosen.
        QWidget* dialogo = m_entorno->ventana(u"frmSeleccionarTipoCoordinador"_s);
        QVERIFY(dialogo);
        const bool aparejador = elegida.referencia.tipo == TipoPersona::Aparejador;
        auto* opcion = dialogo->findChild<QRadioButton*>(u"opt_Coordinador_%1"_s.arg(aparejador ? 1 : 0));
        QVERIFY(opcion);
        opcion->setChecked(true);
        dialogo->findChild<QPushButton*>(u"cmd_Seleccionar"_s)->click();
    }
    QVERIFY(m_entorno->elegir(u"K"_s + QString::number(elegida.referencia.codigo)));
    QTRY_VERIFY(!m_entorno->seleccion());
}

void TestComunicado::quitarFila(frmDatosImpreso_ComunicadoDireccionCoordinador* ventana, int indice, int fila)
{
    const std::array<QTreeView*, 3> listas {ventana->lvw_DirectorObra, ventana->lvw_DirectorEjecucion,
                                            ventana->lvw_CoordinadorSS};
    QTreeView* lista = listas.at(std::size_t(indice - 1));
    lista->setCurrentIndex(lista->model()->index(fila, 1));
    QTest::mouseClick(ventana->img_BorrarLista.at(std::size_t(indice - 1)), Qt::LeftButton);
}

QStringList TestComunicado::columna(const QString& tabla, const QString& nombre, const QString& donde) const
{
    QStringList valores;
    const QString filtro = donde.isEmpty() ? QString() : u" WHERE "_s + donde;
    for (const Row& fila : m_entorno->consultar(u"SELECT %1 FROM %2%3 ORDER BY rowid"_s.arg(nombre, tabla, filtro)))
        valores.append(textoDe(fila.value(nombre)));
    return valores;
}

QString TestComunicado::estadoTablas() const
{
    QString estado;
    for (const QString& tabla :
         {u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Impreso"_s, u"DirectoresDeEjecucion_Impreso"_s,
          u"CoordinadorSS_Impreso"_s, u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Tmp"_s,
          u"DirectoresDeEjecucion_Tmp"_s, u"CoordinadoresSS_Tmp"_s}) {
        estado += tabla + u":\n"_s;
        for (const Row& fila : m_entorno->consultar(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(tabla))) {
            QStringList valores;
            for (int i = 0; i < fila.count(); ++i)
                valores.append(textoDe(fila.value(i)));
            estado += valores.join(u'|') + u'\n';
        }
    }
    return estado;
}

QStringList TestComunicado::filasLista(const QTreeView* lista)
{
    QStringList filas;
    const auto* modelo = qobject_cast<const ModeloLista*>(lista->model());
    for (int i = 0; i < modelo->numeroFilas(); ++i) {
        const FilaLista& fila = modelo->fila(i);
        filas.append((QStringList {fila.clave} + fila.textos).join(u'|'));
    }
    return filas;
}

void TestComunicado::imprimirNuevo_data()
{
    QTest::addColumn<QStringList>("obra");
    QTest::addColumn<QStringList>("ejecucion");
    QTest::addColumn<QStringList>("coordinadores");
    QTest::addColumn<QStringList>("nombresObra");
    QTest::addColumn<QStringList>("nombresEjecucion");
    QTest::addColumn<QStringList>("nombresCoordinadores");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("three empty lists") << QStringList() << QStringList() << QStringList() << QStringList()
                                       << QStringList() << QStringList() << QString();
    QTest::newRow("one person each") << QStringList {u"K2"_s} << QStringList {u"K4"_s} << QStringList {u"K6:AR"_s}
                                     << QStringList {u"Luis Ruiz"_s} << QStringList {u"Marta Gómez"_s}
                                     << QStringList {u"Pedro Sanz"_s} << QString();
    QTest::newRow("several, in list order, one person in two lists")
        << QStringList {u"K7"_s, u"K1"_s, u"K2"_s} << QStringList {u"K10"_s, u"K4"_s}
        << QStringList {u"K4:AT"_s, u"K1:AR"_s, u"K10:AT"_s}
        << QStringList {u"Rosa Vidal"_s, u"Ana Pérez Gil"_s, u"Luis Ruiz"_s}
        << QStringList {u"Jorge Lara"_s, u"Marta Gómez"_s}
        << QStringList {u"Marta Gómez"_s, u"Ana Pérez Gil"_s, u"Jorge Lara"_s} << u"cdc_varios.txt"_s;
}

void TestComunicado::imprimirNuevo()
{
    QFETCH(QStringList, obra);
    QFETCH(QStringList, ejecucion);
    QFETCH(QStringList, coordinadores);
    QFETCH(QStringList, nombresObra);
    QFETCH(QStringList, nombresEjecucion);
    QFETCH(QStringList, nombresCoordinadores);
    QFETCH(QString, referencia);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = nueva();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Nuevo impreso 'Comunicado Dirección y Coordinador'"_s);
    QCOMPARE(ventana->txt_Lugar->text(), u"Villanueva de la Sierra"_s);
    QCOMPARE(ventana->txt_Fecha->text(), impresos::fechaLarga(QDate::currentDate()));
    QCOMPARE(ventana->mst_1->tabText(2), u"Coordinador de Seguridad y Salud"_s);
    QCOMPARE(platform::ui::lengthLimit(ventana->txt_Lugar), 50);
    QCOMPARE(platform::ui::lengthLimit(ventana->txt_Fecha), 30);
    elegirProyecto(ventana, u"K2"_s);
    QCOMPARE(ventana->txt_CodProyecto->text(), u"2"_s);
    for (const QString& texto : obra)
        anadir(ventana, 1, texto);
    for (const QString& texto : ejecucion)
        anadir(ventana, 2, texto);
    for (const QString& texto : coordinadores)
        anadir(ventana, 3, texto);
    ventana->txt_Lugar->setText(u"  Cuenca "_s);
    ventana->txt_Fecha->setText(Fecha);
    if (!referencia.isEmpty()) {
        ventana->mst_1->setCurrentIndex(2);
        guardarCaptura(ventana, Ventana);
    }

    ventana->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(ventana.isNull());

    // The history row and its person rows, under the key the database gave it, in list order.
    const Rows historico
        = m_entorno->consultar(u"SELECT * FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR WHERE Clave <> 7"_s);
    QCOMPARE(historico.size(), 1);
    const QString clave = historico.first().text(u"Clave"_s);
    QCOMPARE(historico.first().text(u"PRYCOD"_s), u"2"_s);
    QCOMPARE(historico.first().text(u"LUGAR"_s), u"Cuenca"_s);
    const QString deEste = u"Id_Impreso = "_s + clave;
    QStringList codigosObra, codigosEjecucion, codigosCoordinadores, tipos;
    const auto codigo = [](const QString& texto) {
        return QString::number(personaDe(texto).referencia.codigo);
    };
    for (const QString& texto : obra)
        codigosObra.append(codigo(texto));
    for (const QString& texto : ejecucion)
        codigosEjecucion.append(codigo(texto));
    for (const QString& texto : coordinadores) {
        codigosCoordinadores.append(codigo(texto));
        tipos.append(personaDe(texto).siglas);
    }
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, deEste), codigosObra);
    QCOMPARE(columna(u"DirectoresDeEjecucion_Impreso"_s, u"Codigo_DirectorEjec"_s, deEste), codigosEjecucion);
    QCOMPARE(columna(u"CoordinadorSS_Impreso"_s, u"Codigo_Coordinador"_s, deEste), codigosCoordinadores);
    QCOMPARE(columna(u"CoordinadorSS_Impreso"_s, u"TipoPerceptor"_s, deEste), tipos);
    // The stored notice of the fixture keeps its own.
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, u"Id_Impreso = 7"_s),
             (QStringList {u"7"_s, u"1"_s}));

    // The print rows: the old ones gone, one per person in list order, one for the notice.
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), nombresObra);
    QCOMPARE(columna(u"DirectoresDeEjecucion_Tmp"_s, u"DIREJECNOM"_s), nombresEjecucion);
    QCOMPARE(columna(u"CoordinadoresSS_Tmp"_s, u"COORSSNOM"_s), nombresCoordinadores);
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM COMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"Nave industrial"_s);
    QCOMPARE(impresion.first().text(u"LUGAR"_s), u"Cuenca"_s);
    QCOMPARE(impresion.first().text(u"FECHA"_s), Fecha);

    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Comunicado Dirección y Coordinador"_s);
    if (!referencia.isEmpty())
        compararConReferencia(referencia, vista->pageModel());
    // The new notice gave way to the list of stored notices, where it is listed.
    QVERIFY(m_entorno->lista());
    QVERIFY(m_entorno->lista()->modelo().contiene(u"K"_s + clave));
}

void TestComunicado::bloqueClienteRepresentante_data()
{
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("esperado");
    const QStringList sinCliente {u"CLINOM=<Null>"_s, u"CLINIF=<Null>"_s, u"CLIEMAIL=<Null>"_s};
    const QStringList sinRepresentante {u"REPNOM=<Null>"_s, u"REPNIF=<Null>"_s, u"TIPOREP=<Null>"_s, u"REPRES=<Null>"_s,
                                        u"REPRESNO=<Null>"_s};
    const QStringList clienteSolo = sinCliente
        + QStringList {u"REPNOM=Promociones del Sur SA"_s,
                       u"REPNIF=A111"_s,
                       u"REPEMAIL=<Null>"_s,
                       u"REPDOM=<Null>"_s,
                       u"TIPOREP=<Null>"_s,
                       u"REPRES="_s,
                       u"REPRESNO=X"_s};
    const QStringList representado {u"CLINOM=Inversiones Centro SL"_s, u"CLINIF=B222"_s, u"CLIEMAIL=<Null>"_s};
    QTest::newRow("client acting alone, EsR -1") << QString() << u"1"_s << clienteSolo;
    QTest::newRow("client acting alone, EsR missing")
        << u"UPDATE CLIENTES SET esR = NULL WHERE Codigo_Cli = 1"_s << u"1"_s << clienteSolo;
    QTest::newRow("represented, the project names the representative")
        << QString() << u"2"_s
        << representado + QStringList {u"REPNOM=Carmen Ortiz"_s,    u"REPNIF=333C"_s, u"REPTEL=<Null>"_s,
                                       u"TIPOREP=Administradora"_s, u"REPRES=X"_s,    u"REPRESNO="_s};
    QTest::newRow("represented, the client names another representative")
        << u"INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, Representacion) "
           "VALUES (2, 'Otro', 'Señor', 'Apoderado'); UPDATE CLIENTES SET esR = 2 WHERE Codigo_Cli = 2"_s
        << u"2"_s << representado + QStringList {u"REPNOM=Carmen Ortiz"_s, u"TIPOREP=Administradora"_s};
    QTest::newRow("represented, the project names none")
        << u"UPDATE Proyectos_A SET Codigo_Representante = NULL WHERE PryCod = 2"_s << u"2"_s
        << representado + sinRepresentante;
    QTest::newRow("represented, the representative row is gone")
        << u"DELETE FROM REPRESENTANTES"_s << u"2"_s << representado + sinRepresentante;
    QTest::newRow("a representative without a name")
        << u"UPDATE REPRESENTANTES SET Nombre_Cli = NULL, Ape_Cli = NULL, Representacion = NULL"_s << u"2"_s
        << representado + QStringList {u"REPNOM="_s, u"TIPOREP=<Null>"_s, u"REPRES="_s, u"REPRESNO=X"_s};
    QTest::newRow("no client") << QString() << u"3"_s
                               << sinCliente + sinRepresentante
            + QStringList {u"PRYNOM=Reforma de local"_s, u"PRYDOM=<Null>"_s, u"PRYPRO=<Null>"_s};
    QTest::newRow("the client row is gone")
        << u"DELETE FROM CLIENTES WHERE Codigo_Cli = 1"_s << u"1"_s
        << sinCliente + sinRepresentante + QStringList {u"PRYNOM=Vivienda unifamiliar"_s, u"PRYPRO=Toledo"_s};
}

void TestComunicado::bloqueClienteRepresentante()
{
    QFETCH(QString, preparacion);
    QFETCH(QString, proyecto);
    QFETCH(QStringList, esperado);
    if (!preparacion.isEmpty())
        m_entorno->ejecutar(preparacion);
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    QStringList avisos;
    ImpresoComunicado impreso {
        datosImpreso::leerCodigo(proyecto), QString(), u" Cuenca "_s, u" "_s + Fecha, {}, {}, {}};
    {
        platform::db::Transaction transaccion(conexion);
        datosImpreso::vaciarTablas(conexion, {u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s});
        datosComunicado::guardarImpresion(conexion, impreso, [&avisos](const QString& m) { avisos.append(m); });
        transaccion.commit();
    }
    conexion.close();
    QCOMPARE(avisos, QStringList());
    const Rows filas = m_entorno->consultar(u"SELECT * FROM COMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    QCOMPARE(filas.size(), 1);
    for (const QString& par : esperado) {
        const QString nombre = par.section(u'=', 0, 0);
        QCOMPARE(nombre + u'=' + textoDe(filas.first().value(nombre)), par);
    }
    QCOMPARE(filas.first().text(u"LUGAR"_s), u"Cuenca"_s);
    QCOMPARE(filas.first().text(u"FECHA"_s), Fecha);
}

void TestComunicado::personasNoHalladas_data()
{
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<QStringList>("obra");
    QTest::addColumn<QStringList>("coordinadores");
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<QStringList>("filasObra");
    QTest::addColumn<QStringList>("filasCoordinadores");
    QTest::addColumn<int>("filasComunicado");
    QTest::newRow("the project is gone: nothing written")
        << u"DELETE FROM Proyectos_A WHERE PryCod = 2"_s << QStringList {u"K1"_s} << QStringList {u"K4:AT"_s}
        << QStringList {AvisoProyecto} << QStringList() << QStringList() << 0;
    QTest::newRow("the second of three works directors deleted")
        << u"DELETE FROM OTROS WHERE Codigo_Cli = 6"_s << QStringList {u"K1"_s, u"K6"_s, u"K2"_s}
        << QStringList {u"K4:AT"_s} << QStringList {AvisoObra}
        << QStringList {u"Ana Pérez Gil|Calle Mayor 3|Toledo|45001|<Null>"_s,
                        u"Luis Ruiz|<Null>|<Null>|<Null>|<Null>"_s}
        << QStringList {u"Marta Gómez|<Null>|<Null>|<Null>|<Null>"_s} << 1;
    QTest::newRow("a works director of another category")
        << QString() << QStringList {u"K4"_s} << QStringList() << QStringList {AvisoObra} << QStringList()
        << QStringList() << 1;
    QTest::newRow("coordinators looked up by their kind; letters in any case, with blanks")
        << QString() << QStringList() << QStringList {u"K4: at "_s, u"K1:ar"_s, u"K2:AT"_s}
        << QStringList {AvisoCoordinador} << QStringList()
        << QStringList {u"Marta Gómez|<Null>|<Null>|<Null>|<Null>"_s,
                        u"Ana Pérez Gil|Calle Mayor 3|Toledo|45001|<Null>"_s}
        << 1;
}

void TestComunicado::personasNoHalladas()
{
    QFETCH(QString, preparacion);
    QFETCH(QStringList, obra);
    QFETCH(QStringList, coordinadores);
    QFETCH(QStringList, avisos);
    QFETCH(QStringList, filasObra);
    QFETCH(QStringList, filasCoordinadores);
    QFETCH(int, filasComunicado);
    if (!preparacion.isEmpty())
        m_entorno->ejecutar(preparacion);
    const QStringList tablas {u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"DirectoresObra_Tmp"_s,
                              u"DirectoresDeEjecucion_Tmp"_s, u"CoordinadoresSS_Tmp"_s};
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    QStringList mostrados;
    const ImpresoComunicado impreso {2,
                                     QString(),
                                     u"Cuenca"_s,
                                     Fecha,
                                     personas(obra),
                                     personas({u"K10"_s}, TipoPersona::Aparejador),
                                     personas(coordinadores)};
    {
        platform::db::Transaction transaccion(conexion);
        datosImpreso::vaciarTablas(conexion, tablas);
        datosComunicado::guardarImpresion(conexion, impreso, [&mostrados](const QString& m) { mostrados.append(m); });
        transaccion.commit();
    }
    conexion.close();
    QCOMPARE(mostrados, avisos);
    const auto filas = [this](const QString& tabla, const QString& prefijo) {
        QStringList texto;
        for (const Row& fila : m_entorno->consultar(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(tabla))) {
            QStringList valores;
            for (const QString& sufijo : {u"NOM"_s, u"DOM"_s, u"MUN"_s, u"CP"_s, u"MAIL"_s})
                valores.append(textoDe(fila.value(prefijo + sufijo)));
            texto.append(valores.join(u'|'));
        }
        return texto;
    };
    QCOMPARE(filas(u"DirectoresObra_Tmp"_s, u"DIROBRA"_s), filasObra);
    QCOMPARE(filas(u"CoordinadoresSS_Tmp"_s, u"COORSS"_s), filasCoordinadores);
    // The other lists go on: the execution director is printed whenever the project exists.
    QCOMPARE(m_entorno->contar(u"DirectoresDeEjecucion_Tmp"_s), filasComunicado);
    if (filasComunicado > 0) {
        QCOMPARE(columna(u"DirectoresDeEjecucion_Tmp"_s, u"DIREJECMAIL"_s), QStringList {u"jorge@lara.es"_s});
    }
    QCOMPARE(m_entorno->contar(u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s), filasComunicado);
}

void TestComunicado::reabrir_conAvisos()
{
    m_entorno->ejecutar(u"INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (7, 6), (7, 2);"
                        "DELETE FROM OTROS WHERE Codigo_Cli = 6;"
                        "INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor) VALUES "
                        "(7, 1, NULL), (7, 2, 'XX'), (7, 10, 'at'), (7, 4, 'AR');"_s);
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, AvisoObra);
    dialogos->expectMessage(Button::Ok, AvisoCoordinador);
    dialogos->expectMessage(Button::Ok, AvisoCoordinador);
    dialogos->expectMessage(Button::Ok, AvisoCoordinador);
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->windowTitle(), u"Modificar impreso 'Comunicado dirección y coordinador'"_s);
    QCOMPARE(ventana->txt_Proyecto->text(), u"Nave industrial"_s);
    QCOMPARE(ventana->txt_Fecha->text(), Fecha);
    QCOMPARE(filasLista(ventana->lvw_DirectorObra),
             (QStringList {u"K7|7|Rosa Vidal"_s, u"K1|1|Ana Pérez Gil"_s, u"K2|2|Luis Ruiz"_s}));
    QCOMPARE(filasLista(ventana->lvw_DirectorEjecucion), QStringList {u"K10|10|Jorge Lara"_s});
    // A technical architect stored as "AR" is not an architect: left out with the warning.
    QCOMPARE(filasLista(ventana->lvw_CoordinadorSS),
             (QStringList {u"K4|4|Marta Gómez|AT"_s, u"K10|10|Jorge Lara|at"_s}));
    QVERIFY(ventana->lvw_DirectorObra->isColumnHidden(0));
    QVERIFY(!ventana->lvw_DirectorObra->isColumnHidden(1));
    QVERIFY(ventana->lvw_CoordinadorSS->isColumnHidden(2));
    // Right after loading nothing has changed.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::abrirBorrado_avisoYVacio()
{
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    QVERIFY(EntornoCertificados::seleccionarFila(*lista, u"K7"_s));
    m_entorno->ejecutar(u"DELETE FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    dialogos->expectMessage(Button::Ok, u"No se han podido cargar los datos del impreso seleccionado"_s);
    lista->cmd_Modificar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana
        = qobject_cast<frmDatosImpreso_ComunicadoDireccionCoordinador*>(m_entorno->ventana(Ventana));
    QVERIFY(ventana);
    for (const QLineEdit* caja :
         {ventana->txt_CodProyecto, ventana->txt_Proyecto, ventana->txt_Lugar, ventana->txt_Fecha})
        QCOMPARE(caja->text(), QString());
    // The person rows left under the key are not the notice's: none is listed.
    QCOMPARE(ventana->lvw_DirectorObra->model()->rowCount(), 0);
    QCOMPARE(ventana->lvw_CoordinadorSS->model()->rowCount(), 0);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::quitar_data()
{
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QStringList>("quedan");
    QTest::addColumn<int>("actualDespues");
    const int sinPregunta = -1;
    QTest::newRow("an empty list: its warning") << QStringList() << -1 << sinPregunta << QStringList() << -1;
    QTest::newRow("no current row: nothing")
        << QStringList {u"K7"_s, u"K1"_s} << -1 << sinPregunta << QStringList {u"K7"_s, u"K1"_s} << -1;
    QTest::newRow("No keeps the row") << QStringList {u"K7"_s, u"K1"_s} << 0 << int(Button::No)
                                      << QStringList {u"K7"_s, u"K1"_s} << 0;
    QTest::newRow("Yes removes it, the next row becomes current")
        << QStringList {u"K7"_s, u"K1"_s, u"K2"_s} << 1 << int(Button::Yes) << QStringList {u"K7"_s, u"K2"_s} << 1;
    QTest::newRow("the last row removed, the one above becomes current")
        << QStringList {u"K7"_s, u"K1"_s} << 1 << int(Button::Yes) << QStringList {u"K7"_s} << 0;
    QTest::newRow("the only row removed") << QStringList {u"K1"_s} << 0 << int(Button::Yes) << QStringList() << -1;
}

void TestComunicado::quitar()
{
    QFETCH(QStringList, lista);
    QFETCH(int, actual);
    QFETCH(int, respuesta);
    QFETCH(QStringList, quedan);
    QFETCH(int, actualDespues);
    m_entorno->ejecutar(u"DELETE FROM DirectoresObra_Impreso"_s);
    for (const QString& clave : lista)
        m_entorno->ejecutar(
            u"INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (7, %1)"_s.arg(clave.mid(1)));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    QTreeView* vista = ventana->lvw_DirectorObra;
    auto* modelo = qobject_cast<ModeloLista*>(vista->model());
    vista->setCurrentIndex(actual >= 0 ? modelo->index(actual, 1) : QModelIndex());
    if (lista.isEmpty())
        dialogos->expectMessage(Button::Ok, u"La lista de directores de Obra está vacía"_s);
    else if (respuesta >= 0)
        dialogos->expectMessage(Button(respuesta),
                                u"¿Realmente desea eliminar el director de Obra "_s + modelo->fila(actual).texto(1)
                                    + u"?"_s);
    QTest::mouseClick(ventana->img_BorrarLista.at(0), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QStringList claves;
    for (int i = 0; i < modelo->numeroFilas(); ++i)
        claves.append(modelo->fila(i).clave);
    QCOMPARE(claves, quedan);
    QCOMPARE(vista->currentIndex().isValid() ? vista->currentIndex().row() : -1, actualDespues);
    if (quedan != lista)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::validacion_data()
{
    QTest::addColumn<bool>("proyectoBorrado");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("the project cleared with its image")
        << true << u"Cuenca"_s << Fecha << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    QTest::newRow("a place of blanks") << false << u"   "_s << Fecha
                                       << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
                                       << u"txt_Lugar"_s;
    QTest::newRow("a date of blanks") << false << u"Cuenca"_s << u"  "_s
                                      << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s
                                      << u"txt_Fecha"_s;
}

void TestComunicado::validacion()
{
    QFETCH(bool, proyectoBorrado);
    QFETCH(QString, lugar);
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    const QString antes = estadoTablas();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    if (proyectoBorrado) {
        QTest::mouseClick(ventana->img_Borrar, Qt::LeftButton);
        QCOMPARE(ventana->txt_Proyecto->text(), QString());
        QCOMPARE(ventana->txt_CodProyecto->text(), QString());
    }
    ventana->txt_Lugar->setText(lugar);
    ventana->txt_Fecha->setText(fecha);
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    QCOMPARE(estadoTablas(), antes);
    QVERIFY(!frmVisorCrystal::abierto());
    // "Sí" with the same refusal keeps the window open.
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, mensaje);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(ventana);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

void TestComunicado::cierre_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("the place in other letter case") << u"mayusculas"_s << false;
    QTest::newRow("a person added") << u"anadir"_s << true;
    QTest::newRow("a person removed") << u"quitar"_s << true;
    QTest::newRow("two persons exchanged") << u"intercambiar"_s << true;
    QTest::newRow("a coordinator added") << u"coordinador"_s << true;
}

void TestComunicado::cierre()
{
    QFETCH(QString, cambio);
    QFETCH(bool, pregunta);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    if (cambio == u"mayusculas"_s) {
        ventana->txt_Lugar->setText(u"CUENCA"_s);
    } else if (cambio == u"anadir"_s) {
        anadir(ventana, 1, u"K2"_s);
    } else if (cambio == u"quitar"_s) {
        dialogos->expectMessage(Button::Yes, u"Rosa Vidal?"_s);
        quitarFila(ventana, 1, 0);
    } else if (cambio == u"intercambiar"_s) {
        // Rosa Vidal leaves and comes back after Ana Pérez Gil: the same people in another order.
        dialogos->expectMessage(Button::Yes, u"Rosa Vidal?"_s);
        quitarFila(ventana, 1, 0);
        anadir(ventana, 1, u"K7"_s);
        QCOMPARE(filasLista(ventana->lvw_DirectorObra), (QStringList {u"K1|1|Ana Pérez Gil"_s, u"K7|7|Rosa Vidal"_s}));
    } else if (cambio == u"coordinador"_s) {
        anadir(ventana, 3, u"K1:AR"_s);
    }
    QVERIFY(dialogos->verifyAllConsumed());
    if (pregunta) {
        dialogos->expectMessage(Button::Cancel, Pregunta);
        QVERIFY(!procedimiento::cerrarVentana(ventana));
        QVERIFY(ventana);
        dialogos->expectMessage(Button::No, Pregunta);
    }
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s), (QStringList {u"7"_s, u"1"_s}));
}

void TestComunicado::cierre_siGuardaTodo_data()
{
    QTest::addColumn<bool>("nueva");
    QTest::newRow("a stored notice rewritten with its lists") << false;
    QTest::newRow("a new notice added") << true;
}

void TestComunicado::cierre_siGuardaTodo()
{
    QFETCH(bool, nueva);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = nueva ? this->nueva() : guardada();
    QVERIFY(ventana);
    if (nueva) {
        elegirProyecto(ventana, u"K2"_s);
        anadir(ventana, 1, u"K7"_s);
        anadir(ventana, 1, u"K1"_s);
        anadir(ventana, 2, u"K10"_s);
        anadir(ventana, 3, u"K4:AT"_s);
    }
    anadir(ventana, 1, u"K2"_s);
    anadir(ventana, 3, u"K6:AR"_s);
    dialogos->expectMessage(Button::Ok, u"ya se encuentra incluido en la lista de directores de Obra"_s);
    QTest::mouseClick(ventana->img_BuscarLista.at(0), Qt::LeftButton);
    m_entorno->elegir(u"K2"_s);
    QVERIFY(m_entorno->seleccion());
    ventana->txt_Lugar->setText(u" Toledo "_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(ventana.isNull());

    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    QCOMPARE(historico.size(), nueva ? 2 : 1);
    const QString clave = historico.last().text(u"Clave"_s);
    QCOMPARE(historico.last().text(u"LUGAR"_s), u"Toledo"_s);
    const QString deEste = u"Id_Impreso = "_s + clave;
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, deEste),
             (QStringList {u"7"_s, u"1"_s, u"2"_s}));
    QCOMPARE(columna(u"DirectoresDeEjecucion_Impreso"_s, u"Codigo_DirectorEjec"_s, deEste), QStringList {u"10"_s});
    QCOMPARE(columna(u"CoordinadorSS_Impreso"_s, u"Codigo_Coordinador || TipoPerceptor"_s, deEste),
             (QStringList {u"4AT"_s, u"6AR"_s}));
    QCOMPARE(m_entorno->contar(u"DirectoresObra_Impreso"_s), nueva ? 5 : 3);
    // Closing stores, it never prints.
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), QStringList {u"anterior"_s});
    QVERIFY(!frmVisorCrystal::abierto());
}

void TestComunicado::fallo_dejaTodoComoEstaba_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("procedimiento");
    const auto rechazo = [](const char* momento) {
        return u"CREATE TRIGGER rechazo %1 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s.arg(QLatin1String(momento));
    };
    QTest::newRow("the history row") << rechazo("BEFORE UPDATE ON datosCOMUNICADO_DIRECCION_Y_COORDINADOR")
                                     << u"guardarDatosHistorico"_s;
    QTest::newRow("the coordinator rows")
        << rechazo("BEFORE INSERT ON CoordinadorSS_Impreso") << u"guardarDatosHistorico"_s;
    QTest::newRow("a person print row") << rechazo("BEFORE INSERT ON CoordinadoresSS_Tmp") << u"guardarDatosTemporal"_s;
    QTest::newRow("the notice's print row")
        << rechazo("BEFORE INSERT ON COMUNICADO_DIRECCION_Y_COORDINADOR") << u"guardarDatosTemporal"_s;
}

void TestComunicado::fallo_dejaTodoComoEstaba()
{
    QFETCH(QString, trigger);
    QFETCH(QString, procedimiento);
    m_entorno->ejecutar(trigger);
    const QString antes = estadoTablas();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    anadir(ventana, 1, u"K2"_s);
    ventana->txt_Lugar->setText(u"Otro lugar"_s);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(estadoTablas(), antes);
    QVERIFY(!frmVisorCrystal::abierto());
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    QCOMPARE(ventana->tag(), ModoVentana::Modificar);
    QCOMPARE(ventana->txt_Lugar->text(), u"Otro lugar"_s);
    // "Sí" on closing fails the same way and keeps the window open.
    if (procedimiento == u"guardarDatosHistorico"_s) {
        dialogos->expectMessage(Button::Yes, Pregunta);
        dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
        dialogos->expectMessage(Button::Ok, MensajeFallo);
        QVERIFY(!::procedimiento::cerrarVentana(ventana));
        QCOMPARE(estadoTablas(), antes);
    }
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(::procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::altaFallida_sigueSiendoAlta_data()
{
    QTest::addColumn<QString>("fallo");
    QTest::addColumn<QString>("arreglo");
    QTest::newRow("a works director row refused") << u"CREATE TRIGGER rechazo BEFORE INSERT ON DirectoresObra_Impreso "
                                                     "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s
                                                  << u"DROP TRIGGER rechazo"_s;
    QTest::newRow("a key past a 32-bit number")
        << u"UPDATE sqlite_sequence SET seq = 2147483647 WHERE name = 'datosCOMUNICADO_DIRECCION_Y_COORDINADOR'"_s
        << u"UPDATE sqlite_sequence SET seq = 7 WHERE name = 'datosCOMUNICADO_DIRECCION_Y_COORDINADOR'"_s;
}

void TestComunicado::altaFallida_sigueSiendoAlta()
{
    QFETCH(QString, fallo);
    QFETCH(QString, arreglo);
    m_entorno->ejecutar(fallo);
    const QString antes = estadoTablas();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = nueva();
    QVERIFY(ventana);
    elegirProyecto(ventana, u"K1"_s);
    anadir(ventana, 1, u"K1"_s);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(estadoTablas(), antes);
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    QVERIFY(!m_entorno->lista());

    // Mended, the next print adds the notice once, under a key of its own.
    m_entorno->ejecutar(arreglo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(columna(u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"Clave"_s), (QStringList {u"7"_s, u"8"_s}));
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, u"Id_Impreso = 8"_s), QStringList {u"1"_s});
    QCOMPARE(columna(u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"PRYNOM"_s), QStringList {u"Vivienda unifamiliar"_s});
}

void TestComunicado::borradoEntretanto_avisaEImprime()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    // The list, emptied by the deletion, is closed: it would search again when next activated.
    QVERIFY(procedimiento::cerrarVentana(m_entorno->lista()));
    m_entorno->ejecutar(u"DELETE FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    dialogos->expectMessage(Button::Ok, NoHallado);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contar(u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s), 0);
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s), (QStringList {u"7"_s, u"1"_s}));
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), (QStringList {u"Rosa Vidal"_s, u"Ana Pérez Gil"_s}));
    QVERIFY(frmVisorCrystal::abierto());
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    // Printed: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::borrarDesdeLaLista()
{
    m_entorno->ejecutar(u"INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYCOD, PRYNOM, LUGAR, FECHA) "
                        "VALUES (9, 1, 'Vivienda unifamiliar', 'Toledo', 'hoy');"
                        "INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (9, 2);"_s);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    QVERIFY(EntornoCertificados::seleccionarFila(*lista, u"K7"_s));
    dialogos->expectMessage(Button::Yes, u"¿Está seguro de eliminar el impreso seleccionado?"_s);
    dialogos->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    lista->cmd_Eliminar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(columna(u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"Clave"_s), QStringList {u"9"_s});
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Id_Impreso"_s), QStringList {u"9"_s});
    QCOMPARE(m_entorno->contar(u"DirectoresDeEjecucion_Impreso"_s) + m_entorno->contar(u"CoordinadorSS_Impreso"_s), 0);
}

void TestComunicado::enBlancoDesdeLaLista()
{
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QCOMPARE(m_entorno->contar(u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s), 0);
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), (QStringList {QString(), QString()}));
    QCOMPARE(m_entorno->contar(u"CoordinadoresSS_Tmp"_s), 2);
    frmVisorCrystal* vista = frmVisorCrystal::abierto();
    QVERIFY(vista);
    compararConReferencia(u"cdc_blanco.txt"_s, vista->pageModel());
    QCOMPARE(dialogos->shown().size(), 0);
}

QTEST_MAIN(TestComunicado)
#include "tst_comunicado.moc"
