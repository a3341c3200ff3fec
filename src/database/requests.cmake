# The procedures of request entry, the numbers they take, the generator of
# made-up requests for load tests, and the demo hospital's requests.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/CancellationProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/CancellationProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/CashListProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/CashListProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/WalkInProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/WalkInProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestNumbers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestNumbers.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ReceivableProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ReceivableProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestStatusProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/RequestStatusProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultCancellationProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/ResultCancellationProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SectionTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SectionTables.h
    ${CMAKE_CURRENT_LIST_DIR}/generate/RequestGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generate/RequestGenerator.h
    ${CMAKE_CURRENT_LIST_DIR}/generate/BulkLoad.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generate/BulkLoad.h
    ${CMAKE_CURRENT_LIST_DIR}/generate/BatchInsert.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generate/BatchInsert.h
    ${CMAKE_CURRENT_LIST_DIR}/generate/DepartmentRecords.cpp
    ${CMAKE_CURRENT_LIST_DIR}/generate/DepartmentRecords.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoCashPatients.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoCashPatients.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoRequests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoRequests.h)
# The discharge notices and clearance, the prepaid and package request forms and
# the clinics' request-form queue, and their demo rows.
target_sources(ris_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/procedures/WardProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/WardProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SupplyRequestProcedures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/procedures/SupplyRequestProcedures.h
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoWard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo/DemoWard.h)
