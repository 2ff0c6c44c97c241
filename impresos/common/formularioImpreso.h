#pragma once

#include "impresos/common/ventanaImpreso.h"

#include <concepts>
#include <functional>
#include <optional>

// What a form's data file offers the frame for its record: the stored impreso clave (nullopt
// when there is none), and the store of its history row, a new one when clave is nullopt. The
// store's result says whether the row clave still existed: a bool, the row's key (nullopt when it
// is gone) or the data file's own result, which the form reads (historicoGuardado). Failures throw
// platform::Error.
template<typename Registro, typename Resultado = bool> struct AlmacenRegistro
{
    using Leer = std::function<std::optional<Registro>(platform::db::Connection& conexion, qint32 clave)>;
    using Guardar = std::function<Resultado(platform::db::Connection& conexion, const Registro& registro,
                                            std::optional<qint32> clave)>;

    // The data file's functions themselves (the one of its overloads that takes this record).
    AlmacenRegistro(std::optional<Registro> (*leer)(platform::db::Connection&, qint32),
                    Resultado (*guardarHistorico)(platform::db::Connection&, const Registro&, std::optional<qint32>))
        : leer(leer)
        , guardarHistorico(guardarHistorico)
    { }
    // Calls that add what the data file needs besides (a warning's receiver, a destination).
    AlmacenRegistro(Leer leer, Guardar guardarHistorico)
        : leer(std::move(leer))
        , guardarHistorico(std::move(guardarHistorico))
    { }

    Leer leer;
    Guardar guardarHistorico;
};

// A record that belongs to a project: the band's code and title.
template<typename Registro>
concept RegistroConProyecto = requires(Registro registro)
{
    registro.codProyecto = std::optional<qint32>();
    registro.proyecto = QString();
};

// An impreso window whose fields are one record, with the chosen project (codProyecto, proyecto)
// kept in the band when the record has one: the load reads the record through its data file,
// shows it and sets the band; the store writes it back, a new row for a new impreso. The form
// declares its boxes bound to m_registro, its checks and its print (guardarDatosTemporal over
// registro()); what it holds beside its boxes (people, lines) it shows through mostrarPropios and
// adds through completarRegistro.
template<typename Registro, typename Resultado = bool> class FormularioImpreso : public VentanaImpreso
{
protected:
    FormularioImpreso(Descripcion descripcion, const RegistroImpresos& informes,
                      AlmacenRegistro<Registro, Resultado> almacen, QWidget* parent)
        : VentanaImpreso(std::move(descripcion), informes, parent)
        , m_almacen(std::move(almacen))
    { }

    // The footer row laid out in twips (PieImpreso::colocar), its boxes bound to the record's place
    // and date.
    void crearPieVinculado(QWidget* padre, int indice, int arriba, int anchoFecha = PieImpreso::AnchoFecha)
    {
        pieImpreso()->colocar(padre, indice, arriba, anchoFecha);
        vincularPie();
    }
    // The footer's boxes bound to the record's place and date.
    void vincularPie()
    {
        vinculos().texto(pieImpreso()->txt_Lugar, m_registro.lugar);
        vinculos().texto(pieImpreso()->txt_Fecha, m_registro.fecha);
    }

    // The record as it is to be stored and printed: the boxes' fields with the band's project and
    // what the form adds.
    Registro registro() const
    {
        Registro datos = m_registro;
        if constexpr (RegistroConProyecto<Registro>) {
            datos.codProyecto = bandaProyecto()->codigo();
            datos.proyecto = bandaProyecto()->titulo();
        }
        completarRegistro(datos);
        return datos;
    }

    // What the form holds outside m_registro, added to the record to store and print.
    virtual void completarRegistro(Registro&) const { }
    // A stored record as the boxes are to show it; by default as read.
    virtual void prepararMostrar(Registro&) { }
    // After a stored record is shown in the bound boxes: what the form shows of its own, from the
    // record as read.
    virtual void mostrarPropios(const Registro&) { }
    // Reads the result of a store of the history row: true when the row was found. A key the
    // store gives back becomes Clave; a form whose data file says more reads it here.
    virtual bool historicoGuardado(const Resultado& resultado)
    {
        if constexpr (std::same_as<Resultado, bool>) {
            return resultado;
        } else if constexpr (std::same_as<Resultado, std::optional<qint32>>) {
            if (!resultado)
                return false;
            Clave = *resultado;
            return true;
        } else {
            return resultado.hallado;
        }
    }

    bool cargarRegistro(platform::db::Connection& conexion) override
    {
        std::optional<Registro> datos = m_almacen.leer(conexion, Clave);
        if (!datos)
            return false;
        if constexpr (RegistroConProyecto<Registro>)
            bandaProyecto()->establecer(datos->codProyecto, datos->proyecto);
        m_registro = *datos;
        prepararMostrar(m_registro);
        mostrarRegistro();
        mostrarPropios(*datos);
        return true;
    }

    bool guardarDatosHistorico(platform::db::Connection& conexion) override
    {
        return historicoGuardado(
            m_almacen.guardarHistorico(conexion, registro(), esAlta() ? std::nullopt : std::optional<qint32>(Clave)));
    }

    // What the boxes show; the project is the band's.
    Registro m_registro;

private:
    AlmacenRegistro<Registro, Resultado> m_almacen;
};
