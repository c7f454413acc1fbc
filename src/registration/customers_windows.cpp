#include "registration/frm_Customer.h"
#include "registration/frm_LstCustomers.h"
#include "registration/frm_LstDrivers.h"
#include "registration/frm_LstVO.h"
#include "registration/frm_LstVehicles.h"
#include "registration/frm_SearchCustomer.h"
#include "registration/frm_SearchDriver.h"
#include "registration/frm_SearchVO_VehBrandWise.h"
#include "registration/frm_SearchVehicle.h"
#include "registration/frm_Search_Driver.h"
#include "registration/frm_ShowDriverListVO.h"
#include "shell/windowregistry.h"

// The customer register, the customer, vehicle and driver pickers, the two searches and the registration
// lists.
void registerCustomerWindows()
{
    using WindowRegistry::Mode;
    WindowRegistry::add("frm_Customer", Mode::Child, [](QWidget *p) { return new frm_Customer(p); });
    WindowRegistry::add("frm_SearchCustomer", Mode::Modal,
                        [](QWidget *p) { return new frm_SearchCustomer(p); });
    WindowRegistry::add("frm_LstCustomers", Mode::ChildMaximized,
                        [](QWidget *p) { return new frm_LstCustomers(p); });
    WindowRegistry::add("frm_LstVO", Mode::ChildMaximized, [](QWidget *p) { return new frm_LstVO(p); });
    WindowRegistry::add("frm_LstVehicles", Mode::ChildMaximized,
                        [](QWidget *p) { return new frm_LstVehicles(p); });
    WindowRegistry::add("frm_LstDrivers", Mode::Child, [](QWidget *p) { return new frm_LstDrivers(p); });
    WindowRegistry::add("frm_SearchVehicle", Mode::Modal,
                        [](QWidget *p) { return new frm_SearchVehicle(p); });
    WindowRegistry::add("frm_ShowDriverListVO", Mode::Modal,
                        [](QWidget *p) { return new frm_ShowDriverListVO(p); });
    WindowRegistry::add("frm_Search_Driver", Mode::Modal,
                        [](QWidget *p) { return new frm_Search_Driver(p); });
    WindowRegistry::add("frm_SearchDriver", Mode::Modal, [](QWidget *p) { return new frm_SearchDriver(p); });
    WindowRegistry::add("frm_SearchVO_VehBrandWise", Mode::Modal,
                        [](QWidget *p) { return new frm_SearchVO_VehBrandWise(p); });
}
