# Link dependencies of the entry point, controller, start-up configuration and framework loader.
find_package(Boost REQUIRED)
target_link_libraries(control
  PUBLIC quon_app_core vesk_service_manager remote remote_actions Boost::headers
  PRIVATE quon_encoding quon_paths quon_result quon_trace quon_exceptions quon_remoting quon_services
          vesk_tools vesk_settings vesk_product_types process_manager ${CMAKE_DL_LIBS})
