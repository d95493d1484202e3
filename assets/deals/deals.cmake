# The packaged table of winnable deals, "solvable": the deal generator's
# output for a fixed seed, kept only where the solver wins the deal drawing
# one card. Included from tools/solver once both tools are defined.
set(VERDANELL_DEAL_SEED 20240601 CACHE STRING "Seed of the generated deal table")
set(VERDANELL_DEAL_COUNT 1000 CACHE STRING "Deals the generator makes for the table")

set(_deals_generated ${CMAKE_CURRENT_BINARY_DIR}/winnable)
set(_deals_shipped ${VERDANELL_ASSETS_DIR}/solvable)
add_custom_command(
  OUTPUT ${_deals_shipped}
  COMMAND dealgen --seed ${VERDANELL_DEAL_SEED} --count ${VERDANELL_DEAL_COUNT} --draw 1 --out ${_deals_generated}
  COMMAND solver --table ${_deals_generated} --draw 1 --filter ${_deals_shipped}
  DEPENDS dealgen solver ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Generating the deal table and keeping the deals the solver wins"
  VERBATIM)
add_custom_target(deal_assets DEPENDS ${_deals_shipped})
add_dependencies(assets deal_assets)
