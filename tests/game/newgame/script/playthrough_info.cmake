# The checks of the information screens' play-through (START info), after the
# script ran to its end: every page it names was dumped, and the hall of fame,
# opened without a table on the disk, wrote its default table whole into
# HOF.TZ (452 bytes of version 130).
playthrough_check_dumps(${SCRIPT} ${WORK}/dumps)
if(NOT EXISTS ${WORK}/HOF.TZ)
  message(FATAL_ERROR "the hall of fame wrote no HOF.TZ")
endif()
file(SIZE ${WORK}/HOF.TZ hof_size)
if(NOT hof_size EQUAL 452)
  message(FATAL_ERROR "HOF.TZ holds ${hof_size} bytes")
endif()
file(READ ${WORK}/HOF.TZ hof_version LIMIT 2 HEX)
if(NOT hof_version STREQUAL "8200")
  message(FATAL_ERROR "HOF.TZ is of version ${hof_version} (hexadecimal, low byte first)")
endif()
