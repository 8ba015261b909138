select * from agr.Paddock, agr.Farm
where agr.Paddock.FarmId = agr.Farm.FarmId 
and agr.Farm.BusId = :BusId
and agr.Paddock.FarmId = :FarmId