select Distinct UnitCost from agr.StoredCosts
where ExpCatID = :CatID
and ExpName = :SName and BusId = :SBusId